import { describe, expect, it } from 'vitest';
import { isBlankText, trimText } from './visibleText';

describe('trimText', () => {
  it.each([
    ['ASCII white space', ' \t\r\n hi \n', 'hi'],
    ['zero-width spaces only', '\u200B\u200B\u200B', ''],
    ['joiners, word joiner and byte-order mark', '\u200C\u200D\u2060\uFEFF', ''],
    ['no-break, ideographic and other spaces', '\u00A0\u2002\u2009\u202F\u205F\u3000', ''],
    ['line and paragraph separators, next line', '\u2028\u2029\u0085', ''],
    ['direction marks, soft hyphen, Hangul filler', '\u200E\u200F\u00AD\u3164', ''],
    ['around a word', '\u200B\u00A0night bus\u3000\u2060', 'night bus'],
    ['inside a word', 'night\u200Bbus', 'night\u200Bbus'],
    ['an emoji with its variation selector', ' \u2764\uFE0F ', '\u2764\uFE0F'],
    ['a family joined by zero-width joiners', '\u{1F469}\u200D\u{1F467}\u200B', '\u{1F469}\u200D\u{1F467}'],
    [
      'a flag of tag characters',
      '\u{1F3F4}\u{E0067}\u{E0062}\u{E007F} ',
      '\u{1F3F4}\u{E0067}\u{E0062}\u{E007F}',
    ],
  ])('%s', (_, text, trimmed) => {
    expect(trimText(text)).toBe(trimmed);
  });
});

describe('isBlankText', () => {
  it.each([
    ['', true],
    ['   ', true],
    ['\u200B', true],
    ['\u200B\uFEFF\u00A0\u3000', true],
    ['\u200Ba', false],
    ['.', false],
  ])('%j is blank: %s', (text, blank) => {
    expect(isBlankText(text)).toBe(blank);
  });
});
