import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { interfacePictures } from '../../buildtools/interfacePictures.ts';

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));
const projectFile = (relative: string) => fileURLToPath(new URL(`../../${relative}`, import.meta.url));

// The player views read the signed-in listener from the session provider; the benchmark page has
// no service to sign in to, so a fixed listener stands in for it.
function sessionStandIn(): Plugin {
  return {
    name: 'bench-session-stand-in',
    enforce: 'pre',
    async resolveId(source, importer, options) {
      if (!source.endsWith('/SessionProvider') || !importer) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      return resolved && /\/client\/session\/SessionProvider\.tsx$/.test(resolved.id)
        ? here('./page/sessionStandIn.tsx')
        : null;
    },
  };
}

export default defineConfig({
  root: here('./page'),
  base: '/',
  // The frame draws the interface's own pictures, made by the same plugin as in the interface's build.
  plugins: [sessionStandIn(), react(), interfacePictures(projectFile)],
  logLevel: 'warn',
  build: {
    outDir: here('../../build/bench/player'),
    emptyOutDir: true,
    target: 'es2022',
  },
});
