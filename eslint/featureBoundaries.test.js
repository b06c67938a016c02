import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { RuleTester } from 'eslint';
import tseslint from 'typescript-eslint';
import { describe, expect, it } from 'vitest';
import { boundaries } from './boundaries.js';
import { featureBoundariesRule } from './featureBoundaries.js';

RuleTester.describe = describe;
RuleTester.it = it;
RuleTester.itOnly = it.only;

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const table = {
  app: ['app'],
  shared: ['api', 'ui'],
  other: ['public'],
  features: { catalog: [], library: ['addToPlaylist/AddToPlaylistSheet'] },
};
const at = (file) => path.join(root, 'client', file);
const tester = new RuleTester({
  languageOptions: { parser: tseslint.parser, ecmaVersion: 2022, sourceType: 'module' },
});

tester.run('feature-boundaries', featureBoundariesRule(table, path.join(root, 'client')), {
  valid: [
    {
      name: 'a feature uses shared code',
      filename: at('catalog/x.ts'),
      code: "import { a } from '../api/request';",
    },
    {
      name: 'a feature uses what another offers',
      filename: at('catalog/track/x.tsx'),
      code: "import { S } from '../../library/addToPlaylist/AddToPlaylistSheet';",
    },
    {
      name: 'inside one feature anything goes',
      filename: at('library/page/x.ts'),
      code: "import { c } from '../data/playlistCache';",
    },
    {
      name: 'the app composes anything',
      filename: at('app/routes.tsx'),
      code: "const s = import('../library/data/playlistCache');",
    },
    {
      name: 'a test reaches into another feature',
      filename: at('catalog/x.test.ts'),
      code: "import { k } from '../library/testing/records';",
    },
    { name: 'packages are not checked', filename: at('api/x.ts'), code: "import { create } from 'zustand';" },
    {
      name: 'files outside client/ are not checked',
      filename: path.join(root, 'e2e/x.ts'),
      code: "import { a } from '../client/library/data/playlistCache';",
    },
  ],
  invalid: [
    {
      name: 'internals of another feature',
      filename: at('catalog/x.ts'),
      code: "import { c } from '../library/data/playlistCache';",
      errors: [{ messageId: 'refused' }],
    },
    {
      name: 'a re-export of internals',
      filename: at('catalog/x.ts'),
      code: "export { c } from '../library/data/playlistCache';",
      errors: [{ messageId: 'refused' }],
    },
    {
      name: 'a lazy import of internals',
      filename: at('catalog/x.ts'),
      code: "const m = import('../library/data/playlistCache');",
      errors: [{ messageId: 'refused' }],
    },
    {
      name: 'shared code using a feature',
      filename: at('ui/x.ts'),
      code: "import { p } from '../catalog/track/TrackPage';",
      errors: [{ messageId: 'refused' }],
    },
    {
      name: 'a feature using the app',
      filename: at('library/x.ts'),
      code: "import { r } from '../app/routes';",
      errors: [{ messageId: 'refused' }],
    },
    {
      name: 'a folder missing from the table',
      filename: at('widgets/x.ts'),
      code: 'export const x = 1;',
      errors: [{ messageId: 'unlisted' }],
    },
  ],
});

describe('the boundary table', () => {
  it('names exactly the entries of client/', () => {
    const listed = [
      ...boundaries.app,
      ...boundaries.shared,
      ...boundaries.other,
      ...Object.keys(boundaries.features),
    ];
    const present = fs.readdirSync(path.join(root, 'client'));
    expect([...present].sort()).toEqual([...listed].sort());
  });

  it('offers only modules that exist', () => {
    const missing = Object.entries(boundaries.features).flatMap(([feature, offered]) =>
      offered
        .filter(
          (module) =>
            !['.ts', '.tsx'].some((ext) => fs.existsSync(path.join(root, 'client', feature, module + ext))),
        )
        .map((module) => `${feature}/${module}`),
    );
    expect(missing).toEqual([]);
  });
});
