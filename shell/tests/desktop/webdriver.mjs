// A minimal W3C WebDriver client for WebKitWebDriver sessions.
export class WebDriver {
  // `timeoutMs` bounds every command on this side too: a session whose automation stops answering
  // (its own script timeout not firing) fails the command instead of holding the caller forever.
  constructor(base, { timeoutMs } = {}) {
    this.base = base;
    this.timeoutMs = timeoutMs;
  }
  async call(method, path, body) {
    const res = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: this.timeoutMs === undefined ? undefined : AbortSignal.timeout(this.timeoutMs),
    });
    const json = await res.json();
    if (json.value && json.value.error) throw new Error(`${json.value.error}: ${json.value.message}`);
    return json.value;
  }
  async start(binary, extraArgs = []) {
    const value = await this.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation', ...extraArgs] } } },
    });
    this.session = `/session/${value.sessionId}`;
  }
  title() {
    return this.call('GET', `${this.session}/title`);
  }
  url() {
    return this.call('GET', `${this.session}/url`);
  }
  // The first element matching a CSS selector, as a WebDriver element reference.
  find(selector) {
    return this.call('POST', `${this.session}/element`, { using: 'css selector', value: selector });
  }
  // A real pointer click on the element, as the user would make it.
  click(element) {
    const id = Object.values(element)[0];
    return this.call('POST', `${this.session}/element/${id}/click`, {});
  }
  run(script, ...scriptArgs) {
    return this.call('POST', `${this.session}/execute/async`, { script, args: scriptArgs });
  }
  stop() {
    return this.call('DELETE', this.session).catch(() => undefined);
  }
}
