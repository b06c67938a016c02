import { defineConfig } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const port = Number(process.env.VELKO_E2E_PORT ?? 8797);
/** The stand-in the journeys run against, and the built interface it serves. */
export const serviceBin = process.env.VELKO_SERVICE_BIN ?? path.join(root, 'build/service/velko-service');
export const webRoot = path.join(root, 'dist');

export const baseURL = `http://127.0.0.1:${port}`;

export default defineConfig({
  testDir: '.',
  testMatch: '**/*.e2e.ts',
  testIgnore: 'desktop/**',
  timeout: 30_000,
  expect: { timeout: 7_000 },
  fullyParallel: false,
  workers: 2,
  retries: 0,
  reporter: 'list',
  outputDir: path.join(root, 'build/e2e-results'),
  use: {
    baseURL,
    trace: 'off',
    screenshot: 'only-on-failure',
    launchOptions: {
      executablePath: process.env.VELKO_CHROMIUM ?? '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-dev-shm-usage',
      ],
    },
  },
  webServer: {
    command: `"${serviceBin}" --bind 127.0.0.1 --port ${port} --memory --seed demo --dev --web-root "${webRoot}"`,
    url: `${baseURL}/api/session`,
    // The session check answers 401 to a visitor; any answer means the service is up.
    ignoreHTTPSErrors: true,
    reuseExistingServer: false,
    timeout: 20_000,
    stdout: 'ignore',
    stderr: 'pipe',
  },
});
