// Runs inside the page before its scripts: notes the time of every keystroke and the moment the
// discover search draws a list of suggestions, both on the page's own clock (performance.now()).

/** Installed with addInitScript; `rowsSelector` names the suggestion rows. */
export function installSearchProbe(rowsSelector) {
  const probe = { lastKeyAt: null, armed: false, drawn: null };
  window.__searchProbe = probe;
  window.addEventListener(
    'keydown',
    () => {
      probe.lastKeyAt = performance.now();
    },
    true,
  );
  probe.arm = () => {
    probe.armed = true;
    probe.drawn = null;
    probe.lastKeyAt = null;
  };
  new MutationObserver(() => {
    if (!probe.armed || document.querySelector(rowsSelector) === null) return;
    probe.armed = false;
    const field = document.querySelector('input[type="search"]');
    const drawn = {
      keyAt: probe.lastKeyAt,
      domAt: performance.now(),
      text: field ? field.value : null,
      frameAt: null,
    };
    // The rows are on screen with the next frame.
    requestAnimationFrame(() => {
      drawn.frameAt = performance.now();
      probe.drawn = drawn;
    });
  }).observe(document, { childList: true, subtree: true, characterData: true });
}
