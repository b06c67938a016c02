// The project's lint settings refuse import cycles between TypeScript modules: the files under
// fixtures/ are linted with the settings eslint.config.js gives client/, moved onto these folders.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';
import projectConfig from '../eslint.config.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const CLIENT_FILES = 'client/**/*.{ts,tsx}';

/** The configuration of client/ with its file pattern aimed at the fixtures. */
function fixtureConfig() {
  return projectConfig
    .filter((entry) => entry.files?.includes(CLIENT_FILES))
    .map((entry) => ({ ...entry, files: ['**/*.ts'] }));
}

async function cycleFindings(folder) {
  const eslint = new ESLint({
    cwd: path.join(here, 'fixtures'),
    overrideConfigFile: true,
    overrideConfig: fixtureConfig(),
  });
  const results = await eslint.lintFiles([`${folder}/*.ts`]);
  return results.flatMap((result) =>
    result.messages
      .filter((message) => message.ruleId === 'import-x/no-cycle')
      .map(() => path.basename(result.filePath)),
  );
}

describe('import cycles', () => {
  it('the settings of client/ carry the rule', () => {
    expect(fixtureConfig().some((entry) => entry.rules?.['import-x/no-cycle'])).toBe(true);
  });

  it('two modules importing each other are refused, in both files', async () => {
    expect((await cycleFindings('cycle')).sort()).toEqual(['first.ts', 'second.ts']);
  });

  it('imports that go one way pass', async () => {
    expect(await cycleFindings('chain')).toEqual([]);
  });
});
