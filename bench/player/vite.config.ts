import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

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
  plugins: [sessionStandIn(), react()],
  logLevel: 'warn',
  build: {
    outDir: here('../../build/bench/player'),
    emptyOutDir: true,
    target: 'es2022',
  },
});
