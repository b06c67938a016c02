// Debian's Chromium as every benchmark launches it: headless, no GPU, no background traffic.
import { chromium } from 'playwright-core';

export function launchChromium(extra = {}) {
  return chromium.launch({
    executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-dev-shm-usage',
      '--no-first-run',
      '--disable-background-networking',
    ],
    ...extra,
  });
}
