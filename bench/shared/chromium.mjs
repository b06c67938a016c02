// Debian's Chromium as every benchmark launches it: headless, no GPU, no background traffic.
import { chromium } from 'playwright-core';

/** `args` are added to the common flags; the other options go to Playwright as they are. */
export function launchChromium({ args = [], ...extra } = {}) {
  return chromium.launch({
    executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-dev-shm-usage',
      '--no-first-run',
      '--disable-background-networking',
      ...args,
    ],
    ...extra,
  });
}
