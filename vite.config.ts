/// <reference types="vitest/config" />
import { existsSync, writeFileSync } from 'node:fs';
import { isAbsolute } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { precompress } from './buildtools/precompress.ts';
import { interfacePictures } from './buildtools/interfacePictures.ts';

// The module that carries requests over the desktop shell's HTTP client gets a fixed chunk name
// so the shell's asset table and the page always agree on what the bridge module is.
const BRIDGE_MODULE = /\/client\/api\/native\/nativeFetch\.ts$/;
const STAND_IN_ORIGIN = process.env.VELKO_STAND_IN_ORIGIN ?? 'http://127.0.0.1:8787';
const projectFile = (relative: string) => fileURLToPath(new URL(relative, import.meta.url));

const PICTURES = interfacePictures(projectFile);

/**
 * Writes the files a build read, one a line, to `listFile`: the entry script rebuilds the interface only
 * when one of them changes, so editing a test or a note beside the code builds nothing. Packages are
 * left out; the lockfile stands for them.
 */
function listBuildInputs(listFile: string | undefined): Plugin {
  return {
    name: 'velko-build-inputs',
    apply: 'build',
    buildEnd(error) {
      if (!listFile || error) return;
      const files = new Set(
        [...this.getModuleIds()]
          .map((id) => id.split('?')[0]!)
          .filter((file) => isAbsolute(file) && !file.includes('/node_modules/') && existsSync(file)),
      );
      writeFileSync(listFile, [...files].sort().join('\n') + '\n');
    },
  };
}

export default defineConfig({
  root: 'client',
  publicDir: 'public',
  plugins: [react(), PICTURES, listBuildInputs(process.env.VELKO_BUILD_INPUTS), precompress()],
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    target: 'es2022',
    rolldownOptions: {
      output: {
        chunkFileNames: (chunk) =>
          chunk.facadeModuleId && BRIDGE_MODULE.test(chunk.facadeModuleId)
            ? 'assets/dist-js-[hash].js'
            : 'assets/[name]-[hash].js',
      },
    },
  },
  server: {
    host: '127.0.0.1',
    port: 5173,
    strictPort: true,
    // In development the stand-in service runs beside the dev server; the page reaches it on its own origin.
    proxy: Object.fromEntries(
      ['/api', '/media', '/uploads', '/dev'].map((path) => [
        path,
        { target: STAND_IN_ORIGIN, ws: path === '/api' },
      ]),
    ),
  },
  test: {
    root: '.',
    environment: 'jsdom',
    include: [
      'client/**/*.test.{ts,tsx}',
      'eslint/**/*.test.js',
      'buildtools/**/*.test.ts',
      'bench/**/*.test.mjs',
      'tools/**/*.test.mjs',
    ],
    setupFiles: ['client/test/setup.ts'],
    css: false,
    restoreMocks: true,
    maxWorkers: 2,
    // The machine is shared; a slow first render under load is not a failure.
    testTimeout: 20_000,
  },
});
