// Real-window test of the desktop shell, run under Xvfb and driven through WebKitWebDriver.
//
//   node window_test.mjs --shell PATH --webdriver PATH --api-origin ORIGIN --service PATH [--dist DIR]
//                        [--xdotool PATH] [--dbus-daemon PATH] [--playerctl PATH]
//
// Starts the stand-in service (VELKO_SERVICE_BIN, or --service) on the loopback port of the shell's
// compiled-in API origin, then checks that the window opens with the interface from the asset
// table, that a request through the bridge reaches the service (with its session cookie kept by
// the shell), that a demo track plays and a sign-up picture uploads, that a host outside the
// allow-list is refused with the scope message and receives no connection, that only a click
// opens the system browser, that the content policy blocks requests to other origins, and that
// the desktop's media controls (MPRIS, through playerctl on a session bus of the test's own) show
// and steer the playing track. Without
// a built service the test fails: a server of its own would leave most of the window unchecked.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { captureLauncher, crashVerdict } from './crash_capture.mjs';
import { recordPointerPath, replayPointerPath, shellWindows } from './pointer_path.mjs';
import { BRIDGE_CALL, MUSIC_NOW, MUSIC_WATCH, args, freePort, openPage, until } from './harness.mjs';
import { WebDriver } from './webdriver.mjs';
import { join } from 'node:path';

const SCOPE_MESSAGE = 'url not allowed on the configured scope: ';
const failures = [];
let passed = 0;
function check(name, condition, detail = '') {
  if (condition) {
    passed += 1;
    console.log(`ok    ${name}`);
  } else {
    failures.push(name);
    console.log(`FAIL  ${name} ${detail}`);
  }
}
function waitForLine(child, pattern, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no line matching ${pattern} within ${ms} ms`)), ms);
    const onData = (data) => {
      if (pattern.test(String(data))) {
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout?.on('data', onData);
    child.stderr?.on('data', onData);
    child.on('exit', (code) => reject(new Error(`exited with ${code} before ready`)));
  });
}

// How long playback may take to start or resume: on a busy machine, right after the other suites,
// the first audio once took over 20 s to come out of GStreamer.
const PLAYBACK_WAIT_MS = 45000;
// Runs nativeFetch from the interface's own bridge chunk inside the window.
const FETCH_IN_PAGE = `
  const [chunk, url, init, done] = arguments;
  import(chunk)
    .then((m) => m.nativeFetch(url, init))
    .then(async (r) => done({ status: r.status, ok: r.ok, url: r.url, body: await r.text() }))
    .catch((e) => done({ failure: String(e && e.message || e) }));
`;

// What the page's media elements are doing, for a check that waited in vain.
const MEDIA_STATE = `
  const done = arguments[0];
  const describe = (m) => ({ src: m.currentSrc, paused: m.paused, muted: m.muted, readyState: m.readyState,
    networkState: m.networkState, error: m.error?.code ?? null, time: m.currentTime });
  done({
    path: location.pathname,
    bar: document.querySelector('[role="region"][aria-label="Player"]')?.innerText ?? null,
    asked: (window.__velkoPlaying || []).map(describe),
    refused: window.__velkoPlayErrors || [],
    inDocument: [...document.querySelectorAll('audio, video')].map(describe),
  });`;

// Presses the page's `button` as a person does. A script's click() is no user gesture, and WebKit treats
// playback that nobody started differently (it publishes only a person's playback to the desktop's
// media controls): a cover over the whole page takes the next click from the X server and presses
// the button while that click is handled.
const PRESS_ON_POINTER_CLICK = `
  const cover = document.createElement('div');
  Object.assign(cover.style, { position: 'fixed', inset: '0', zIndex: '2147483647' });
  cover.addEventListener('click', () => {
    cover.remove();
    button.click();
  }, { once: true });
  document.body.append(cover);`;

// Opens a demo track's page inside the window, presses Play and watches the real audio element:
// the media is fetched by the web view and decoded by GStreamer, and autoplay must be allowed.
async function checkPlayback(wd, xdotool) {
  // A fresh page at the track's address: its session check now goes out with the shell's cookie.
  await openPage(wd, '/tracks/trk_low_tide');
  const pressed = await until('the track page to offer Play', () =>
    wd.run(`
      const done = arguments[0];
      const main = document.querySelector('main');
      if (!main || !/Low Tide/.test(main.querySelector('h1')?.textContent ?? '')) return done(false);
      const button = [...main.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Play');
      if (!button) return done(false);
      ${MUSIC_WATCH}
      window.__velkoPlayErrors = [];
      const play = HTMLMediaElement.prototype.play;
      HTMLMediaElement.prototype.play = function () {
        const started = play.call(this);
        started.catch((error) => window.__velkoPlayErrors.push(String(error)));
        return started;
      };
      ${PRESS_ON_POINTER_CLICK}
      done(true);`),
  );
  check('the track page draws in the window and offers Play', pressed === true);
  clickWindowMiddle(xdotool);
  const position = await until(
    'the demo track to play',
    () =>
      wd.run(`
        const done = arguments[0];
        const music = ${MUSIC_NOW};
        done(music && music.time > 0.5 ? music.time : null);`),
    PLAYBACK_WAIT_MS,
  ).catch((error) => String(error));
  check('a demo track plays in the window (the position advances)', typeof position === 'number',
    `${position} ${JSON.stringify(await wd.run(MEDIA_STATE).catch((error) => String(error)))}\n` +
      serviceLog.join('').split('\n').filter((line) => line.includes('/media/')).join('\n'));
  if (typeof position === 'number') await checkLengthAndSeeking(wd);
  await checkPictures(wd, API);
}

// GStreamer reads the compressed stream's length as the catalogue states it, and a seek far
// into the track lands there and plays on.
async function checkLengthAndSeeking(wd) {
  const stated = await fetch(`${API}/api/music/velko/songs/trk_low_tide`)
    .then((r) => r.json())
    .then((body) => body.result.track.duration_ms / 1000)
    .catch((error) => String(error));
  const duration = await wd.run(`
    const done = arguments[0];
    const music = ${MUSIC_NOW};
    done(music ? music.duration : null);`);
  check(
    'the window reports the stated length of a demo track',
    typeof stated === 'number' && stated > 120 && Math.abs(duration - stated) < 0.1,
    `stated ${stated}, reported ${duration}`,
  );
  // The seek shortcut (the right arrow, five seconds a press) from the page, until three quarters in.
  const target = typeof stated === 'number' ? Math.floor(stated * 0.75) : 100;
  const sought = await wd.run(
    `
    const [target, done] = arguments;
    document.activeElement?.blur();
    (async () => {
      let music = ${MUSIC_NOW};
      for (let i = 0; i < 60 && music && music.time < target; i += 1) {
        document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true, cancelable: true }));
        await new Promise((r) => setTimeout(r, 50));
        music = ${MUSIC_NOW};
      }
      done(music ? music.time : null);
    })();`,
    target,
  );
  const landed = await until(
    'playing after the seek',
    () =>
      wd.run(
        `
        const [target, done] = arguments;
        const music = ${MUSIC_NOW};
        done(music && music.time > target + 0.5 ? music.time : null);`,
        target,
      ),
    PLAYBACK_WAIT_MS,
  ).catch((error) => String(error));
  check(
    'a seek three quarters into a demo track lands there and plays on',
    typeof landed === 'number' && landed < target + 20,
    `target ${target}, sought to ${sought}, position ${landed}`,
  );
}

// Signs a new listener up with a picture the way the sign-up screen does, inside the window: the
// JPEG is drawn by the web view and its bytes go to the presigned address through the native client.
async function checkSignupPicture(wd, chunk) {
  // Each step is its own script call, so a slow password hash on a loaded machine cannot run
  // one call past the driver's script timeout.
  const step = (body) =>
    wd.run(
      `const [chunk, api, done] = arguments;
       (async () => { const { nativeFetch } = await import(chunk); ${body} })()
         .catch((e) => done({ failure: String((e && e.message) || e) }));`,
      chunk,
      API,
    );
  const signup = await step(`
    const stamp = Date.now();
    const reply = await nativeFetch(api + '/api/signup/email/web', {
      method: 'POST', headers: { 'content-type': 'application/json', 'x-requested-via': 'radezuvevad' },
      body: JSON.stringify({ email: 'window' + stamp + '@velko.local', password: 'WindowPass2026',
        username: 'window' + stamp, profileType: 'user', choseAvatar: true }),
    }).then((r) => r.json());
    window.__velkoTicket = reply.result && reply.result.avatarUpload;
    done(window.__velkoTicket ? { ticket: true } : { failure: JSON.stringify(reply) });`);
  const upload = signup.ticket
    ? await step(`
        const ticket = window.__velkoTicket;
        const canvas = document.createElement('canvas');
        canvas.width = 64; canvas.height = 64;
        canvas.getContext('2d').fillRect(0, 0, 64, 64);
        const picture = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.86));
        // As the interface does: the upload's reply body is released unread, the confirmation's is read.
        const put = await nativeFetch(ticket.uploadUrl, { method: 'PUT', headers: { 'Content-Type': 'image/jpeg' }, body: picture });
        await put.body?.cancel();
        const confirm = await nativeFetch(api + '/api/auth/me/avatar', {
          method: 'PATCH', headers: { 'content-type': 'application/json', 'x-requested-via': 'radezuvevad' },
          body: JSON.stringify({ objectKey: ticket.objectKey, avatarUrl: ticket.avatarUrl }),
        });
        await confirm.text();
        done({ put: put.status, confirm: confirm.status, sent: picture.size });`)
    : signup;
  const stored = upload.sent
    ? await step(`
        const session = await nativeFetch(api + '/api/session').then((r) => r.json());
        const avatarUrl = session.result && session.result.user && session.result.user.avatarUrl;
        if (!avatarUrl) return done({ failure: 'no avatar: ' + JSON.stringify(session) });
        window.__velkoAvatar = avatarUrl;
        done({ avatarUrl });`)
    : upload;
  const served = stored.avatarUrl
    ? await step(`
        const reply = await nativeFetch(window.__velkoAvatar);
        done({ status: reply.status, bytes: (await reply.arrayBuffer()).byteLength });`)
    : stored;
  check('a sign-up picture uploads through the native client to its presigned address',
    upload.put >= 200 && upload.put < 300 && upload.confirm >= 200 && upload.confirm < 300, JSON.stringify(upload));
  check('the uploaded picture is served back whole as the avatar',
    served.status === 200 && served.bytes === upload.sent, JSON.stringify(served));
}

// A stand-in for the system browser: registered as the default for http and https in the test's
// own desktop folders, it writes down every address the shell asks it to open.
function installFakeBrowser(home) {
  const opened = join(home, 'opened.txt');
  const script = join(home, 'fake-browser.sh');
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(script, 0o755);
  mkdirSync(join(home, 'applications'), { recursive: true });
  writeFileSync(join(home, 'applications', 'velko-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`);
  mkdirSync(join(home, 'config'), { recursive: true });
  writeFileSync(join(home, 'config', 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=velko-test-browser.desktop\nx-scheme-handler/https=velko-test-browser.desktop\n');
  return () => (existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []);
}

function clickWindowMiddle(xdotool) {
  const window = execFileSync(xdotool, ['search', '--onlyvisible', '--name', '^Velko Music$']).toString().trim().split('\n')[0];
  const geometry = execFileSync(xdotool, ['getwindowgeometry', '--shell', window]).toString();
  const size = (name) => Number(new RegExp(`${name}=(\\d+)`).exec(geometry)[1]);
  const [x, y] = [Math.round(size('WIDTH') / 2), Math.round(size('HEIGHT') / 2)];
  execFileSync(xdotool, ['mousemove', '--window', window, String(x), String(y), 'click', '1']);
}

// Outside addresses reach the system browser only from the user's click: a script's
// location.assign or window.open and a frame's navigation are dropped.
async function checkSystemBrowser(wd, opened, xdotool) {
  await wd.run(`
    const done = arguments[0];
    location.assign('https://assign.velko-test.invalid/');
    window.open('https://open.velko-test.invalid/');
    const frame = document.createElement('iframe');
    frame.id = 'velko-test-frame';
    document.body.append(frame);
    frame.contentWindow.location.href = 'https://frame.velko-test.invalid/';
    setTimeout(() => { frame.remove(); done(true); }, 500);`);
  // WebDriver cannot click in this engine's automation, so the click comes from the X server,
  // as the user's would: a link covering the whole page, clicked in the window's middle.
  await wd.run(`
    const done = arguments[0];
    const link = document.createElement('a');
    link.id = 'velko-test-outside-link';
    link.href = 'https://click.velko-test.invalid/';
    link.target = '_blank';
    link.textContent = 'outside';
    Object.assign(link.style, { position: 'fixed', inset: '0', zIndex: '2147483647', background: 'white' });
    document.body.append(link);
    done(true);`);
  clickWindowMiddle(xdotool);
  const afterClick = await until('the click to reach the system browser', () =>
    opened().includes('https://click.velko-test.invalid/') ? opened() : null, 10000).catch(() => opened());
  await wd.run(`document.getElementById('velko-test-outside-link')?.remove(); arguments[0](true);`);
  check('a click on an outside link opens it in the system browser', afterClick.includes('https://click.velko-test.invalid/'),
    JSON.stringify(afterClick));
  check('script and frame navigations never open the system browser',
    afterClick.every((url) => url === 'https://click.velko-test.invalid/'), JSON.stringify(afterClick));
}

// The interface's content policy: a request the page makes on its own (not through the bridge)
// to a host outside the allow-list is blocked before it connects.
async function checkContentPolicy(wd, outsideOrigin, connections) {
  const before = connections();
  const seen = await wd.run(`
    const [outside, done] = arguments;
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
    fetch(outside + '/fetched', { mode: 'no-cors' }).then(() => 'answered', () => 'refused').then((fetched) => {
      const image = new Image();
      image.onload = () => setTimeout(() => done({ fetched, image: 'drawn', violations }), 300);
      image.onerror = () => setTimeout(() => done({ fetched, image: 'refused', violations }), 300);
      image.src = outside + '/picture.png';
    });`, outsideOrigin);
  await new Promise((r) => setTimeout(r, 300));
  check('a no-cors fetch and a picture to an outside host are blocked by the content policy',
    seen.fetched === 'refused' && seen.image === 'refused' &&
      seen.violations.includes('connect-src') && seen.violations.includes('img-src'), JSON.stringify(seen));
  check('nothing connected to the outside host', connections() === before, String(connections() - before));
}

// Pictures from the media origin (the track page's artwork) and from the interface's own origin
// still draw under the policy.
async function checkPictures(wd, mediaOrigin) {
  const read = () =>
    wd.run(`
      const done = arguments[0];
      done([...document.images].map((i) => ({ src: i.src, complete: i.complete, width: i.naturalWidth })));`);
  const drawn = (list) => list.some((i) => i.src.startsWith(mediaOrigin) && i.complete && i.width > 0);
  const pictures = await until('the artwork to draw', async () => {
    const list = await read();
    return drawn(list) ? list : null;
  }, 15000).catch(() => read());
  check("the media origin's pictures draw", drawn(pictures) && pictures.every((i) => !i.complete || i.width > 0),
    JSON.stringify(pictures));
  const own = await wd.run(`
    const done = arguments[0];
    const image = new Image();
    image.onload = () => done({ width: image.naturalWidth });
    image.onerror = () => done({ failure: 'refused' });
    image.src = '/brand/logo.png';`);
  check("the interface's own pictures draw", own.width > 0, JSON.stringify(own));
}

// A session bus of the test's own, where a desktop has it: at $XDG_RUNTIME_DIR/bus, in a private
// runtime folder. The web process reaches it from inside its sandbox through WebKit's D-Bus proxy,
// which can only see a bus at that place.
async function startSessionBus(dbusDaemon, runtimeDir) {
  mkdirSync(runtimeDir, { recursive: true, mode: 0o700 });
  const address = `unix:path=${join(runtimeDir, 'bus')}`;
  const bus = spawn(dbusDaemon, ['--session', `--address=${address}`, '--nofork', '--print-address'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  await waitForLine(bus, /unix:path=/, 10000);
  return { bus, env: { XDG_RUNTIME_DIR: runtimeDir, DBUS_SESSION_BUS_ADDRESS: address } };
}

function playerctl(tool, env, args) {
  return execFileSync(tool, args, { env: { ...process.env, ...env }, timeout: 10000 }).toString().trim();
}

// What the player bar shows, and what sounds (the player's element or its decoded audio); paused: nothing sounds.
const BAR_STATE = `
  const done = arguments[arguments.length - 1];
  const bar = document.querySelector('[role="region"][aria-label="Player"]');
  const music = ${MUSIC_NOW};
  done({
    title: bar?.querySelector('.player-info__title')?.textContent ?? null,
    artist: bar?.querySelector('.player-info__artist')?.textContent ?? null,
    paused: !music,
    time: music ? music.time : null,
    src: music ? music.src : null,
  });`;

// A release plays in the window; the desktop sees it as an MPRIS player and steers it.
async function checkMediaControls(wd, tool, env, xdotool) {
  await openPage(wd, '/albums/velko/rel_tidal_lines');
  const pressed = await until('the release page to offer Play', () =>
    wd.run(`
      const done = arguments[0];
      const main = document.querySelector('main');
      if (!main || !/Tidal Lines/.test(main.querySelector('h1')?.textContent ?? '')) return done(false);
      const button = main && [...main.querySelectorAll('button')].find((b) => /^Play/.test(b.getAttribute('aria-label') ?? b.textContent.trim()));
      if (!button) return done(false);
      ${MUSIC_WATCH}
      ${PRESS_ON_POINTER_CLICK}
      done(true);`),
  );
  check('the release page draws and offers Play', pressed === true);
  clickWindowMiddle(xdotool);
  const playing = await until('the release to play', async () => {
    const state = await wd.run(BAR_STATE);
    return state.paused === false && state.time > 0.3 ? state : null;
  }, 20000).catch((error) => ({ failure: String(error) }));
  check('the release plays after a click in the window', playing.paused === false, JSON.stringify(playing));
  const player = await until('an MPRIS player on the session bus', () => {
    const names = playerctl(tool, env, ['--list-all']).split('\n');
    return names.find((name) => name.startsWith('music.velko.desktop')) ?? null;
  }, 15000).catch((error) => String(error));
  check('the window registers as an MPRIS player', String(player).startsWith('music.velko.desktop'), String(player));
  if (!String(player).startsWith('music.velko.desktop')) {
    failures.push('the desktop media controls (no MPRIS player to steer)');
    return;
  }
  // The desktop's media widget finds the app's entry, name and icon by the player's bus name (the
  // application id, which names the desktop entry) and its Identity; the engine leaves DesktopEntry empty.
  const identity = execFileSync('dbus-send', ['--session', '--print-reply=literal', `--dest=org.mpris.MediaPlayer2.${player}`,
    '/org/mpris/MediaPlayer2', 'org.freedesktop.DBus.Properties.Get', 'string:org.mpris.MediaPlayer2', 'string:Identity'],
  { env: { ...process.env, ...env }, timeout: 10000 }).toString().trim();
  check('the MPRIS player is named after the desktop entry and carries the application name',
    player.startsWith('music.velko.desktop.') && /Velko Music$/.test(identity), JSON.stringify({ player, identity }));
  // The title and artist are checked in a window without automation (see checkMetadataWithoutAutomation):
  // WebKit leaves the media session's metadata out of MPRIS while automation controls the view.
  // Steered while the track sounds from the audio clock (once decoded), the state the desktop reads
  // must still follow the window's: the element goes on beside it as a silent mirror.
  const decoded = await until('the track on the audio clock', async () => {
    const music = await wd.run(`arguments[0](${MUSIC_NOW})`);
    return music?.from === 'audio clock' ? music : null;
  }, 20000).catch((error) => ({ failure: String(error) }));
  check('the playing track moves onto the audio clock', decoded.from === 'audio clock', JSON.stringify(decoded));
  const statusWhilePlaying = playerctl(tool, env, ['-p', player, 'status']);
  playerctl(tool, env, ['-p', player, 'pause']);
  const paused = await until('the window to pause', async () => {
    const state = await wd.run(BAR_STATE);
    return state.paused === true ? state : null;
  }, 10000).catch((error) => ({ failure: String(error) }));
  await new Promise((r) => setTimeout(r, 1000));
  const later = await wd.run(BAR_STATE);
  check('playerctl pause pauses the window and the audio position stops',
    paused.paused === true && later.paused === true && later.time === paused.time, JSON.stringify({ paused, later }));
  const status = playerctl(tool, env, ['-p', player, 'status']);
  check('the MPRIS status follows the window', statusWhilePlaying === 'Playing' && status === 'Paused',
    JSON.stringify({ statusWhilePlaying, status }));

  playerctl(tool, env, ['-p', player, 'next']);
  playerctl(tool, env, ['-p', player, 'play']);
  const moved = await until('the next queued track', async () => {
    const state = await wd.run(BAR_STATE);
    // The bar names the next track a moment before it sounds; it starts from its beginning.
    return state.title && state.title !== playing.title && !state.paused && state.time < 15 ? state : null;
  }, 15000).catch((error) => ({ failure: String(error) }));
  check('playerctl next moves to the next queued track', !!moved.title && moved.title !== playing.title && !moved.paused,
    JSON.stringify({ before: playing, after: moved }));
  return player;
}

// Pauses the player as a listener does (the bar's Pause), and any other media.
const PAUSE_ALL = `document.querySelector('[role="region"][aria-label="Player"] button[aria-label="Pause"]')?.click();
  for (const m of document.querySelectorAll('audio, video')) m.pause();
  arguments[0](true);`;
const IS_PLAY_BUTTON = `/^Play/.test(el.getAttribute('aria-label') ?? el.textContent.trim())`;

// From the start page to a playing track with clicks only: the landing's link home, the frame's
// link to Discover, a track's tile there, and the track page's Play button.
const POINTER_PATH_TO_PLAY = [
  {
    name: 'the link home',
    target: `return document.querySelector('a[href$="/home"]');`,
    reached: `return location.pathname === '/home' && !!document.querySelector('a[href$="/discover"]');`,
  },
  {
    name: 'the link to Discover',
    target: `return document.querySelector('a[href$="/discover"]');`,
    reached: `return location.pathname === '/discover' && !!document.querySelector('main a[href*="/tracks/"]');`,
  },
  {
    name: "a track's tile",
    target: `return document.querySelector('main a[href*="/tracks/"]');`,
    reached: `return location.pathname.startsWith('/tracks/') &&
      [...document.querySelectorAll('main button')].some((el) => ${IS_PLAY_BUTTON});`,
  },
  {
    name: 'the Play button',
    target: `return [...document.querySelectorAll('main button')].find((el) => ${IS_PLAY_BUTTON});`,
    reached: `const music = ${MUSIC_NOW}; return !!music && music.time > 0.3;`,
  },
];

// WebKit publishes the title and artist to MPRIS only while no automation controls the view, so a
// second window starts as a person starts it (same session bus, same cookie jar) and is steered by
// the X server's pointer along a path first walked in the automated window, whose track the second
// window's metadata must then name.
async function checkMetadataWithoutAutomation(wd, { shell, tool, xdotool, env, automatedPlayer, children }) {
  const [automatedWindow] = shellWindows(xdotool);
  await wd.run(PAUSE_ALL);
  await openPage(wd, '/', `return !!document.querySelector('a[href$="/home"]');`);
  await wd.run(`${MUSIC_WATCH} arguments[0](true);`);
  const path = await recordPointerPath(wd, xdotool, automatedWindow, POINTER_PATH_TO_PLAY).catch((error) => ({ failure: String(error) }));
  check('clicks alone lead from the start page to a playing track', Array.isArray(path), JSON.stringify(path));
  if (!Array.isArray(path)) return;
  const expected = await wd.run(BAR_STATE);
  await wd.run(PAUSE_ALL);

  const playersBefore = playerctl(tool, env, ['--list-all']).split('\n');
  const windowsBefore = shellWindows(xdotool);
  const person = spawn(captureLauncher(shell, join(env.XDG_CACHE_HOME, 'capture-person'), {}), [], { stdio: 'ignore', env });
  children.push(person);
  const window = await until('the second window', () =>
    shellWindows(xdotool).find((id) => !windowsBefore.includes(id)) ?? null, 30000).catch(() => null);
  check('a second window opens without automation', !!window);
  if (!window) return;
  // Nothing can be asked of this window: its start page gets time to draw and check the session.
  await new Promise((r) => setTimeout(r, 8000));
  await replayPointerPath(xdotool, window, path, 5000);
  const player = await until('the second window as an MPRIS player', () => {
    const names = playerctl(tool, env, ['--list-all']).split('\n');
    return names.find((name) => name.startsWith('music.velko.desktop') && !playersBefore.includes(name) && name !== automatedPlayer) ?? null;
  }, 20000).catch((error) => String(error));
  check('the window started by a person registers as an MPRIS player', String(player).startsWith('music.velko.desktop'),
    JSON.stringify({ player, playersBefore }));
  let shown = null;
  const metadata = String(player).startsWith('music.velko.desktop')
    ? await until('the metadata to show the track', () => {
        shown = playerctl(tool, env, ['-p', player, 'metadata']);
        const [title, artist] = playerctl(tool, env, ['-p', player, 'metadata', '--format', '{{title}}\t{{artist}}']).split('\t');
        return title === expected.title ? { title, artist } : null;
      }, 10000).catch((error) => ({ failure: String(error), shown }))
    : {};
  check("playerctl metadata shows the playing track's title and artist",
    !!expected.title && metadata.title === expected.title && metadata.artist === expected.artist,
    JSON.stringify({ expected, metadata }));
  person.kill('SIGTERM');
}

let SERVICE_PORT = 8787;
let windowLog = null;
const serviceLog = [];
let API = `http://127.0.0.1:${SERVICE_PORT}`;

async function main() {
  const opts = args();
  if (opts['api-origin']) {
    const origin = new URL(opts['api-origin']);
    if (origin.hostname !== '127.0.0.1' || origin.protocol !== 'http:') {
      console.log(`the window test needs a shell built for a loopback http origin, not ${origin.origin}`);
      process.exit(1);
    }
    SERVICE_PORT = Number(origin.port || 80);
    API = origin.origin;
  }
  const servicePath = process.env.VELKO_SERVICE_BIN || opts.service;
  if (!servicePath || !existsSync(servicePath)) {
    console.log(`FAIL  the stand-in service is not built (${servicePath ?? 'no --service given'}): the window test needs it`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  }
  const dist = opts.dist ?? join(import.meta.dirname, '../../../dist');
  const children = [];
  const cache = mkdtempSync(join(tmpdir(), 'velko-window-test-'));
  const scratch = [cache];
  try {
    // Not inside the cache folder: the web process's sandbox mounts that folder over the runtime
    // folder's own mount, which would hide the proxied bus from the web process.
    const runtime = mkdtempSync(join(tmpdir(), 'velko-window-runtime-'));
    scratch.push(runtime);
    const desktopBus = await startSessionBus(opts['dbus-daemon'] ?? 'dbus-daemon', runtime);
    // The window a person starts runs on a desktop of its own: on the same bus it would only bring
    // the automated window forward, the application being one per desktop.
    const personRuntime = mkdtempSync(join(tmpdir(), 'velko-window-person-'));
    scratch.push(personRuntime);
    const personBus = await startSessionBus(opts['dbus-daemon'] ?? 'dbus-daemon', personRuntime);
    children.push(personBus.bus);
    children.push(desktopBus.bus);
    const service = spawn(servicePath, ['--bind', '127.0.0.1', '--port', String(SERVICE_PORT), '--memory', '--seed', 'demo', '--dev'], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    children.push(service);
    // The service's request log (on its error output), shown for the media requests when playback
    // waited in vain.
    service.stderr.on('data', (data) => serviceLog.push(String(data)));
    await waitForLine(service, /listening on http:\/\/127\.0\.0\.1:/, 60000);

    // A listener outside the allow-list that counts connection attempts.
    let outsideConnections = 0;
    const outside = createServer((socket) => {
      outsideConnections += 1;
      socket.destroy();
    });
    await new Promise((r) => outside.listen(0, '127.0.0.1', r));
    const outsideUrl = `http://127.0.0.1:${outside.address().port}/api/session`;

    const opened = installFakeBrowser(cache);
    const shellEnv = {
      ...desktopBus.env,
      XDG_CACHE_HOME: cache,
      XDG_DATA_HOME: cache,
      XDG_CONFIG_HOME: join(cache, 'config'),
    };
    const wdPort = await freePort();
    // The window's output goes to a file, shown when a check fails; a pipe that nobody read would
    // block the window's next write once it filled.
    windowLog = join(cache, 'window.log');
    const windowOutput = openSync(windowLog, 'w');
    const driver = spawn(opts.webdriver, [`--port=${wdPort}`], {
      stdio: ['ignore', windowOutput, windowOutput],
      env: { ...process.env, ...shellEnv },
    });
    closeSync(windowOutput);
    children.push(driver);
    const wd = new WebDriver(`http://127.0.0.1:${wdPort}`);
    await until('WebKitWebDriver', () => fetch(`${wd.base}/status`).then((r) => r.ok));
    await wd.start(captureLauncher(opts.shell, join(cache, 'capture'), shellEnv));

    const url = await wd.url();
    check('the window loads the interface from the asset table', url.startsWith('velko://localhost/'), url);
    const title = await until('a title', () => wd.title());
    check('the title reads "Velko Music"', title === 'Velko Music', JSON.stringify(title));

    const page = await until('the interface to draw', async () => {
      const state = await wd.run(`
        const done = arguments[arguments.length - 1];
        const root = document.getElementById('root');
        done({ drawn: !!root && root.children.length > 0, sheets: document.styleSheets.length,
               desktop: window.__VELKO_DESKTOP__ ?? null, frozen: Object.isFrozen(window.__VELKO_DESKTOP__),
               text: document.body.innerText.slice(0, 200) });`);
      return state.drawn ? state : null;
    });
    check('the interface program ran and drew into #root', page.drawn);
    check('the stylesheet loaded from the asset table', page.sheets > 0, String(page.sheets));
    check('the desktop settings are injected and frozen', page.desktop?.apiBase === `${API}/api` && page.frozen,
      JSON.stringify(page.desktop));

    const chunkFile = readdirSync(join(dist, 'assets')).find((f) => /^dist-js-.*\.js$/.test(f));
    check('the build carries the bridge chunk', !!chunkFile);
    const chunk = `/assets/${chunkFile}`;

    const anonymous = await wd.run(FETCH_IN_PAGE, chunk, `${API}/api/session`, {});
    check('a request through the bridge reaches the service', anonymous.status === 401 && anonymous.body.includes('"success":false'),
      JSON.stringify(anonymous));

    const login = await wd.run(FETCH_IN_PAGE, chunk, `${API}/api/login/email/web`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', 'x-requested-via': 'radezuvevad' },
      body: JSON.stringify({ email: 'demo@velko.local', password: process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026' }),
    });
    check('signing in through the bridge succeeds', login.status === 200, JSON.stringify(login).slice(0, 300));
    const session = await wd.run(FETCH_IN_PAGE, chunk, `${API}/api/session`, {});
    check('the shell keeps the session cookie', session.status === 200 && session.body.includes('"demo"'),
      JSON.stringify(session).slice(0, 300));
    const cookieVisible = await wd.run('arguments[0](document.cookie.includes("velko_session"))');
    check('the session cookie is not readable by the page', cookieVisible === false);
    // The raw answer of the bridge, before the page's Response filters anything.
    const rawLogin = await wd.run(`
      const [url, password, done] = arguments;
      ${BRIDGE_CALL}
      const data = Array.from(new TextEncoder().encode(JSON.stringify({ email: 'demo@velko.local', password })));
      const headers = [['content-type', 'application/json'], ['x-requested-via', 'radezuvevad']];
      bridgeCall({ cmd: 'fetch', clientConfig: { method: 'POST', url, headers, data } })
        .then((rid) => bridgeCall({ cmd: 'fetch_send', rid }))
        .then((head) => {
          if (head.rid) bridgeCall({ cmd: 'fetch_cancel_body', rid: head.rid });
          done({ status: head.status, names: head.headers.map(([name]) => name.toLowerCase()) });
        }, (e) => done({ failure: String(e && e.message || e) }));`,
      `${API}/api/login/email/web`, process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026');
    check('the bridge hands the page no Set-Cookie header', rawLogin.status === 200 &&
      rawLogin.names.length > 0 && !rawLogin.names.some((name) => name.startsWith('set-cookie')), JSON.stringify(rawLogin));

    const socket = await wd.run(`
      const [url, done] = arguments;
      ${BRIDGE_CALL}
      bridgeCall({ cmd: 'ws_open', url }).then(
        (id) => bridgeCall({ cmd: 'ws_close', id }).then(() => bridgeCall({ cmd: 'ws_next_event', id })).then(
          (event) => done({ id, event })),
        (e) => done({ failure: String(e && e.message || e) }));`, `ws://127.0.0.1:${SERVICE_PORT}/ws`);
    check('the realtime socket opens through the shell with its session', typeof socket.id === 'number' && socket.event?.type === 'close',
      JSON.stringify(socket));

    const refused = await wd.run(FETCH_IN_PAGE, chunk, outsideUrl, {});
    check('a refused host gives the scope message', refused.failure === `${SCOPE_MESSAGE}${outsideUrl}`, JSON.stringify(refused));
    const refusedWs = await wd.run(`
      const [url, done] = arguments;
      ${BRIDGE_CALL}
      bridgeCall({ cmd: 'ws_open', url }).then(
        (id) => done({ id }), (e) => done({ failure: String(e && e.message || e) }));`,
      outsideUrl.replace('http://', 'ws://'));
    check('a refused socket address gives the scope message', String(refusedWs.failure).startsWith(SCOPE_MESSAGE), JSON.stringify(refusedWs));
    const malformed = await wd.run(`
      const done = arguments[0];
      ${BRIDGE_CALL}
      bridgeCall({ cmd: 'fetch_send', rid: 'x' }).then(
        (v) => done({ value: v }), (e) => done({ failure: String(e && e.message || e) }));`);
    check('a malformed bridge call is refused with a message', /rid must be a positive integer/.test(malformed.failure ?? ''), JSON.stringify(malformed));
    await new Promise((r) => setTimeout(r, 300));
    check('nothing connected to the refused host', outsideConnections === 0, String(outsideConnections));

    await checkSystemBrowser(wd, opened, opts.xdotool ?? 'xdotool');
    await checkContentPolicy(wd, `http://127.0.0.1:${outside.address().port}`, () => outsideConnections);

    // Playback first: the sign-up leaves a new, unverified listener signed in.
    await checkPlayback(wd, opts.xdotool ?? 'xdotool');
    const automatedPlayer = await checkMediaControls(wd, opts.playerctl ?? 'playerctl', desktopBus.env, opts.xdotool ?? 'xdotool');
    await checkMetadataWithoutAutomation(wd, {
      shell: opts.shell,
      tool: opts.playerctl ?? 'playerctl',
      xdotool: opts.xdotool ?? 'xdotool',
      env: { ...process.env, ...shellEnv, ...personBus.env },
      automatedPlayer,
      children,
    });
    await checkSignupPicture(wd, chunk);

    const cookieFile = join(cache, 'music.velko.desktop', '.cookies');
    check('the cookie jar file exists in the cache folder', existsSync(cookieFile), cookieFile);

    await wd.stop();
    outside.close();
  } catch (error) {
    failures.push(String(error));
    console.log(`FAIL  ${error.stack ?? error}`);
  } finally {
    for (const child of children.reverse()) child.kill('SIGTERM');
    await new Promise((r) => setTimeout(r, 500));
    for (const folder of ['capture', 'capture-person']) {
      const crash = cache && await crashVerdict(join(cache, folder), opts.shell);
      if (!crash) continue;
      failures.push(`the shell (${folder}) ended abnormally`);
      console.log(crash);
    }
    if (failures.length > 0 && windowLog && existsSync(windowLog)) {
      const lines = readFileSync(windowLog, 'utf8').trimEnd().split('\n');
      console.log(`the window's last output lines (of ${lines.length}):\n${lines.slice(-30).join('\n')}`);
    }
    try {
      for (const folder of scratch) rmSync(folder, { recursive: true, force: true });
    } catch {
      // A child may still be writing its caches; the folder is in the temporary directory.
    }
  }
  if (passed === 0 && failures.length === 0) failures.push('no check ran');
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
