// Steers a window with the X server's pointer alone, the way a person with a mouse would.
//
// A window started without automation cannot be asked where its elements are, so the path is
// first walked in the automated window: for each stop, the element's middle is found and clicked
// from the X server. The recorded points are then clicked in the other window, which has the same
// size and shows the same interface in the same signed-in state.
import { execFileSync } from 'node:child_process';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The shell's windows on the display, by their X ids.
export function shellWindows(xdotool, title = '^Velko Music$') {
  try {
    return execFileSync(xdotool, ['search', '--onlyvisible', '--name', title]).toString().trim().split('\n').filter(Boolean);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
}

function windowSize(xdotool, window) {
  const geometry = execFileSync(xdotool, ['getwindowgeometry', '--shell', window]).toString();
  const size = (name) => Number(new RegExp(`${name}=(\\d+)`).exec(geometry)[1]);
  return { width: size('WIDTH'), height: size('HEIGHT') };
}

export function clickAt(xdotool, window, { x, y }) {
  execFileSync(xdotool, ['mousemove', '--window', window, String(x), String(y), 'click', '1']);
}

function scrollDown(xdotool, window, { x, y }) {
  execFileSync(xdotool, ['mousemove', '--window', window, String(x), String(y), 'click', '5']);
}

// Walks `stops` in the automated window `window`: each stop finds its element (`target`, a script
// body returning the element) and tells when the click has taken effect (`reached`, a script body
// returning true). Returns the window points clicked, one per stop.
export async function recordPointerPath(wd, xdotool, window, stops, waitMs = 20000) {
  const points = [];
  for (const stop of stops) {
    const measure = () =>
      wd.run(`const done = arguments[0];
        const el = (() => { ${stop.target} })();
        if (!el) return done(null);
        const r = el.getBoundingClientRect();
        const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
        // Not hidden under the player bar or any other layer.
        const shown = el.contains(document.elementFromPoint(x, y));
        done({ x, y, shown, innerHeight });`);
    const inView = (box) => box.shown;
    const size = windowSize(xdotool, window);
    const middle = { x: Math.round(size.width / 2), y: Math.round(size.height / 2) };
    // An element below the first view or under a bar is brought up with the wheel, as a person would.
    // The element may still be drawing after the previous stop's click.
    let box = await measure();
    for (let wait = 0; !box && wait < 25; wait += 1) {
      await sleep(200);
      box = await measure();
    }
    let wheel = 0;
    while (box && !inView(box) && wheel < 12) {
      scrollDown(xdotool, window, middle);
      wheel += 1;
      await sleep(600);
      box = await measure();
    }
    if (!box) throw new Error(`no element for ${stop.name}`);
    if (!inView(box)) throw new Error(`${stop.name} stays out of view after ${wheel} turns of the wheel: ${JSON.stringify(box)}`);
    // The web view fills the window below anything the window draws above it.
    const top = size.height - box.innerHeight;
    const point = { name: stop.name, wheel, middle, x: Math.round(box.x), y: Math.round(box.y + top) };
    clickAt(xdotool, window, point);
    const end = Date.now() + waitMs;
    while (!(await wd.run(`const done = arguments[0]; done((() => { ${stop.reached} })());`))) {
      if (Date.now() > end) throw new Error(`a click on ${stop.name} at ${point.x},${point.y} led nowhere`);
      await sleep(200);
    }
    points.push(point);
  }
  return points;
}

// Clicks recorded points in `window`, giving each stop `settleMs` to draw what it leads to.
export async function replayPointerPath(xdotool, window, points, settleMs) {
  for (const point of points) {
    for (let turn = 0; turn < point.wheel; turn += 1) {
      scrollDown(xdotool, window, point.middle);
      await sleep(600);
    }
    clickAt(xdotool, window, point);
    await sleep(settleMs);
  }
}
