// Stylesheets of lazily loaded screens stay in the document once loaded, so a class that two
// stylesheets style at its root takes the rules of both wherever it is used: a profile's post grid
// once made the feed's captions 32 px and its frames 3:4. Each class belongs to one stylesheet.
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const CLIENT = join(import.meta.dirname, '..');

function stylesheets(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'node_modules' ? [] : stylesheets(path);
    return entry.name.endsWith('.css') ? [path] : [];
  });
}

/** The classes a stylesheet styles at the start of a selector (`.name …`, `.name:hover`, `.name > x`). */
function rootClasses(css: string): Set<string> {
  const classes = new Set<string>();
  const withoutComments = css.replace(/\/\*[\s\S]*?\*\//g, '');
  for (const [, selectors] of withoutComments.matchAll(/([^{}]+)\{/g)) {
    if (!selectors || selectors.trim().startsWith('@')) continue;
    for (const selector of selectors.split(',')) {
      const root = /^\s*\.([\w-]+)/.exec(selector);
      if (root?.[1]) classes.add(root[1]);
    }
  }
  return classes;
}

describe('stylesheets', () => {
  it('reads the classes a selector starts with, past comments and at-rules', () => {
    const css = `/* .old { } */ .a, .b:hover > .c { x: 1 } @media (max-width: 900px) { .d .e { y: 2 } } #f { } div.g { }`;
    expect([...rootClasses(css)].sort()).toEqual(['a', 'b', 'd']);
  });

  it('style each class in one stylesheet only', () => {
    const owners = new Map<string, string[]>();
    for (const file of stylesheets(CLIENT)) {
      for (const name of rootClasses(readFileSync(file, 'utf8'))) {
        owners.set(name, [...(owners.get(name) ?? []), relative(CLIENT, file)]);
      }
    }
    const shared = [...owners].filter(([, files]) => files.length > 1);
    expect(owners.size).toBeGreaterThan(100);
    expect(shared).toEqual([]);
  });
});
