// The two settings a journey runs in, behind one shape: `call(name, ...args)` runs a function of the
// page kit and gives its answer (null when the page could not answer, as while it loads), `open`
// loads a path as a fresh document.
import { openPage } from '../../shell/tests/desktop/harness.mjs';
import { kitCall } from './pageKit.mjs';

export class ChromiumTarget {
  constructor(page, label) {
    this.page = page;
    this.label = label;
  }

  async call(name, ...args) {
    try {
      return await this.page.evaluate(kitCall(name, args));
    } catch {
      return null;
    }
  }

  async open(path) {
    await this.page.goto(path, { waitUntil: 'commit', timeout: 60_000 }).catch(() => undefined);
  }
}

export class WindowTarget {
  constructor(wd, label) {
    this.wd = wd;
    this.label = label;
  }

  async call(name, ...args) {
    try {
      const answer = await this.wd.eval(`done(${kitCall(name, args)});`);
      return answer && typeof answer === 'object' && 'failure' in answer ? null : answer;
    } catch {
      return null;
    }
  }

  async open(path) {
    await openPage(this.wd, path, 'return true;', 60_000).catch(() => undefined);
  }
}
