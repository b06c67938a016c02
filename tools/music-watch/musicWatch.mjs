// What sounds in a page, as a listener would hear it, for journeys (Playwright) and window tests
// (WebDriver) alike. The player starts a track on a media element and, once its decoded audio is
// at hand, plays it from Web Audio on the audio clock, with the element beside it as a silent
// mirror (volume 0). Both are watched: media elements asked to play (window.__velkoPlaying; the
// player's own need not be in the document), and Web Audio sources started (window.__velkoSources),
// each with the media URL its audio was decoded from where the bytes came from a response that names
// it (the page's fetch does; a response the page builds itself does not).

/** Script source that installs the watch in a document (idempotent). */
export const MUSIC_WATCH = `(() => {
  window.__velkoPlaying = window.__velkoPlaying || [];
  window.__velkoSources = window.__velkoSources || [];
  if (HTMLMediaElement.prototype.__velkoHooked) return;
  HTMLMediaElement.prototype.__velkoHooked = true;
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    if (!window.__velkoPlaying.includes(this)) window.__velkoPlaying.push(this);
    return play.call(this);
  };
  const bytesFrom = new WeakMap();
  const audioFrom = new WeakMap();
  const arrayBuffer = Response.prototype.arrayBuffer;
  Response.prototype.arrayBuffer = async function () {
    const bytes = await arrayBuffer.call(this);
    if (this.url) bytesFrom.set(bytes, this.url);
    return bytes;
  };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ...rest) {
    const url = bytesFrom.get(bytes) || '';
    return decode.call(this, bytes, ...rest).then((audio) => {
      audioFrom.set(audio, url);
      return audio;
    });
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, ...rest) {
    const source = { node: this, startsAt: Math.max(when, this.context.currentTime), offset,
      url: (this.buffer && audioFrom.get(this.buffer)) || '', over: false };
    window.__velkoSources.push(source);
    this.addEventListener('ended', () => { source.over = true; });
    return start.call(this, when, offset, ...rest);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (...rest) {
    for (const source of window.__velkoSources) if (source.node === this) source.over = true;
    return stop.apply(this, rest);
  };
})();`;

/**
 * An expression: everything that sounds now, as { src, time, duration, from } ("element" or
 * "audio clock"): playing, audible media elements first, then started Web Audio sources.
 */
export const SOUNDING_NOW = `(() => {
  const heard = [...(window.__velkoPlaying || []), ...document.querySelectorAll('audio')]
    .filter((m, i, all) => all.indexOf(m) === i && m instanceof HTMLAudioElement && !m.muted && !m.paused && m.volume > 0)
    .map((m) => ({ src: m.currentSrc, time: m.currentTime, duration: m.duration, from: 'element' }));
  for (const source of window.__velkoSources || []) {
    const context = source.node.context;
    const time = context.currentTime - source.startsAt + source.offset;
    const duration = source.node.buffer ? source.node.buffer.duration : NaN;
    if (source.over || context.state !== 'running' || context.currentTime < source.startsAt || time > duration) continue;
    heard.push({ src: source.url, time, duration, from: 'audio clock' });
  }
  return heard;
})()`;

/**
 * An expression: the music the listener hears, or null: the latest Web Audio source that sounds, or
 * else the playing element (while a track moves onto the audio clock both sound for a moment).
 */
export const MUSIC_NOW = `(() => {
  const heard = ${SOUNDING_NOW};
  return heard.filter((sound) => sound.from === 'audio clock').at(-1) ?? heard[0] ?? null;
})()`;
