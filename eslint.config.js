import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// Dependencies flow one way: app -> features -> shared (api, ui, styles).
const FEATURES = [
  'session',
  'frame',
  'player',
  'catalog',
  'library',
  'profiles',
  'comments',
  'feed',
  'messaging',
];
const featureImports = FEATURES.flatMap((f) => [`**/${f}/**`, `**/${f}`]);
const appImports = ['**/app/**', '**/app'];

export default tseslint.config(
  { ignores: ['dist', 'node_modules', 'build', 'coverage', 'test-results', 'playwright-report'] },
  {
    files: ['client/**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: {
      ecmaVersion: 2022,
      globals: globals.browser,
    },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      '@typescript-eslint/consistent-type-imports': 'error',
    },
  },
  {
    files: ['client/api/**/*.{ts,tsx}', 'client/ui/**/*.{ts,tsx}'],
    ignores: ['client/**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: [...featureImports, ...appImports],
              message: 'Shared code (api, ui) must not depend on features or the app composition.',
            },
          ],
        },
      ],
    },
  },
  {
    files: FEATURES.map((f) => `client/${f}/**/*.{ts,tsx}`),
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [{ group: appImports, message: 'Features must not depend on the app composition.' }],
        },
      ],
    },
  },
);
