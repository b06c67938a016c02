import path from 'node:path';
import { fileURLToPath } from 'node:url';
import js from '@eslint/js';
import globals from 'globals';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';
import { boundaries } from './eslint/boundaries.js';
import { featureBoundariesRule } from './eslint/featureBoundaries.js';

const clientRoot = path.join(path.dirname(fileURLToPath(import.meta.url)), 'client');

// The project's own rules: imports between the folders of client/ follow eslint/boundaries.js.
const velko = { rules: { 'feature-boundaries': featureBoundariesRule(boundaries, clientRoot) } };

export default tseslint.config(
  { ignores: ['dist', 'node_modules', 'build', 'coverage', 'test-results', 'playwright-report'] },
  {
    files: ['client/**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: {
      ecmaVersion: 2022,
      globals: globals.browser,
    },
    plugins: { 'react-hooks': reactHooks, 'import-x': importX, velko },
    settings: {
      // import-x reads the files an import leads to with these settings; without the TypeScript
      // parser and extensions it sees no module of client/ and no-cycle has nothing to follow.
      'import-x/extensions': ['.ts', '.tsx', '.js'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js'] })],
    },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      '@typescript-eslint/consistent-type-imports': 'error',
      'velko/feature-boundaries': 'error',
      'import-x/no-cycle': ['error', { ignoreExternal: true }],
    },
  },
  {
    // One rule of what counts as blank text (zero-width and other invisible characters do): the
    // built-in trim keeps them, so every trim goes through shared/text/visibleText.
    files: ['client/**/*.{ts,tsx}'],
    ignores: ['client/**/*.test.{ts,tsx}', 'client/shared/text/visibleText.ts'],
    rules: {
      'no-restricted-syntax': [
        'error',
        {
          selector: 'CallExpression[callee.property.name=/^trim(Start|End)?$/]',
          message: 'Trim with trimText (or test with isBlankText) from shared/text/visibleText.',
        },
      ],
    },
  },
);
