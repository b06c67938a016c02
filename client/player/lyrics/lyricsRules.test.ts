import { describe, expect, it } from 'vitest';
import {
  activeLineIndex,
  centringOffset,
  lineText,
  offsetChanged,
  readLyricsRecord,
  translationPossible,
  usableLines,
  type LyricsLine,
} from './lyricsRules';

const line = (t: number | null, e: string, o = ''): LyricsLine => ({ t, e, o });
const record = (lines: unknown[], extra: Record<string, unknown> = {}) =>
  readLyricsRecord({ is_synced: true, lyrics_json: lines, ...extra });

describe('readLyricsRecord', () => {
  it('reads fields tolerantly: missing t, non-string texts, junk lines and a missing language', () => {
    expect(
      record([{ t: 1200, e: 'Hi', o: 'Hola' }, { e: 'No time' }, { t: 'x', e: 5 }, null, 'line']),
    ).toEqual({
      isSynced: true,
      lines: [line(1200, 'Hi', 'Hola'), line(null, 'No time'), line(null, '')],
      originalLanguage: 'en',
      hasTranslation: false,
      plainText: '',
    });
  });

  it.each([null, undefined, 'text', 42, []])('%j is no record', (value) => {
    expect(readLyricsRecord(value)).toBeNull();
  });
});

describe('usableLines', () => {
  it.each([
    {
      name: 'instrumental marks are dropped even with an original text',
      lines: [line(0, ' ♪ ', 'la la'), line(1, 'Sing')],
      kept: ['Sing'],
    },
    {
      name: 'lines blank in both languages are dropped',
      lines: [line(0, '  ', ' '), line(1, '', 'Solo original')],
      kept: ['Solo original'],
    },
    {
      name: 'only blank and ♪ lines leave nothing',
      lines: [line(0, ''), line(1, '♪'), line(2, '   ')],
      kept: [],
    },
    { name: '♪ inside a longer line is kept', lines: [line(0, '♪ hum ♪')], kept: ['♪ hum ♪'] },
  ])('$name', ({ lines, kept }) => {
    const r = { isSynced: true, lines, originalLanguage: 'en', hasTranslation: false, plainText: '' };
    expect(usableLines(r).map((l) => lineText(l, false))).toEqual(kept);
  });

  it('an unsynced record has no usable lines', () => {
    const r = readLyricsRecord({ is_synced: false, lyrics_json: [{ t: 0, e: 'a' }] });
    expect(usableLines(r)).toEqual([]);
  });
});

describe('lineText', () => {
  it.each([
    { l: line(0, ' Hello ', ' Hola '), original: false, text: 'Hello' },
    { l: line(0, ' Hello ', ' Hola '), original: true, text: 'Hola' },
    { l: line(0, 'Hello', '  '), original: true, text: 'Hello' },
    { l: line(0, '', 'Hola'), original: false, text: 'Hola' },
    { l: line(0, ' ', ''), original: false, text: '' },
  ])('$l.e / $l.o with original=$original reads $text', ({ l, original, text }) => {
    expect(lineText(l, original)).toBe(text);
  });
});

describe('activeLineIndex', () => {
  const lines = [line(12_500, 'one'), line(15_000, 'two'), line(20_000, 'three')];
  it.each([
    { p: 0, index: 0 },
    { p: 12.5, index: 0 },
    { p: 14.999, index: 0 },
    { p: 15, index: 1 },
    { p: 99, index: 2 },
    { p: Number.NaN, index: 0 },
  ])('at $p s the active line is $index', ({ p, index }) => {
    expect(activeLineIndex(lines, p)).toBe(index);
  });

  it('missing times count as 0 and the scan stops at the first later line', () => {
    const mixed = [line(null, 'a'), line(5_000, 'b'), line(1_000, 'c'), line(null, 'd')];
    expect(activeLineIndex(mixed, 2)).toBe(0);
    expect(activeLineIndex(mixed, 6)).toBe(3);
  });

  it('no lines: no active line', () => {
    expect(activeLineIndex([], 10)).toBeNull();
  });
});

describe('translationPossible', () => {
  it.each([
    {
      name: 'Spanish with both texts, no translation flag',
      raw: { original_language: 'es', lyrics_json: [{ t: 0, e: 'Hi', o: 'Hola' }] },
      possible: true,
    },
    {
      name: 'Spanish with the flag and only originals',
      raw: { original_language: 'es', has_translation: true, lyrics_json: [{ t: 0, o: 'Hola' }] },
      possible: true,
    },
    {
      name: 'Spanish with only originals',
      raw: { original_language: 'es', lyrics_json: [{ t: 0, o: 'Hola' }] },
      possible: false,
    },
    {
      name: 'Spanish whose only pair is a ♪ line',
      raw: { original_language: 'es', lyrics_json: [{ t: 0, e: '♪', o: 'la' }] },
      possible: false,
    },
    {
      name: 'English with both texts',
      raw: { original_language: 'en', has_translation: true, lyrics_json: [{ t: 0, e: 'Hi', o: 'Hi' }] },
      possible: false,
    },
    { name: 'no language given', raw: { has_translation: true, lyrics_json: [] }, possible: false },
  ])('$name: $possible', ({ raw, possible }) => {
    expect(translationPossible(readLyricsRecord({ is_synced: true, ...raw }))).toBe(possible);
  });

  it('no record: not possible', () => {
    expect(translationPossible(null)).toBe(false);
  });
});

describe('centringOffset', () => {
  it.each([
    {
      name: 'a line in the middle',
      boxes: { lineTop: 400, lineHeight: 40, windowHeight: 248, stackHeight: 1000 },
      offset: 296,
    },
    {
      name: 'near the top clamps to 0',
      boxes: { lineTop: 20, lineHeight: 40, windowHeight: 248, stackHeight: 1000 },
      offset: 0,
    },
    {
      name: 'near the end clamps to stack minus window',
      boxes: { lineTop: 980, lineHeight: 20, windowHeight: 248, stackHeight: 1000 },
      offset: 752,
    },
    {
      name: 'a stack shorter than the window never moves',
      boxes: { lineTop: 150, lineHeight: 40, windowHeight: 248, stackHeight: 200 },
      offset: 0,
    },
  ])('$name', ({ boxes, offset }) => {
    expect(centringOffset(boxes)).toBe(offset);
  });

  it.each([
    { current: 100, next: 100.4, changed: false },
    { current: 100, next: 100.5, changed: true },
    { current: 100, next: 99.6, changed: false },
  ])('$current -> $next applied: $changed', ({ current, next, changed }) => {
    expect(offsetChanged(current, next)).toBe(changed);
  });
});
