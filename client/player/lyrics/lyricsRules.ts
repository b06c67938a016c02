import { isBlankText, trimText } from '../../shared/text/visibleText';

/** One timed line: `t` start in ms (may be missing), `e` English text, `o` original-language text. */
export interface LyricsLine {
  t: number | null;
  e: string;
  o: string;
}

export interface LyricsRecord {
  isSynced: boolean;
  lines: LyricsLine[];
  /** Language code of the song; missing counts as English. */
  originalLanguage: string;
  hasTranslation: boolean;
  plainText: string;
}

export const ENGLISH = 'en';
const INSTRUMENTAL_MARK = '♪';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function readLine(value: unknown): LyricsLine | null {
  if (!isRecord(value)) return null;
  const t = typeof value.t === 'number' && Number.isFinite(value.t) ? value.t : null;
  return { t, e: text(value.e), o: text(value.o) };
}

/** Reads the service's lyrics record tolerantly; anything that is not an object is no record. */
export function readLyricsRecord(value: unknown): LyricsRecord | null {
  if (!isRecord(value)) return null;
  const rawLines = Array.isArray(value.lyrics_json) ? value.lyrics_json : [];
  const language = trimText(text(value.original_language));
  return {
    isSynced: value.is_synced === true,
    lines: rawLines.map(readLine).filter((line): line is LyricsLine => line !== null),
    originalLanguage: language === '' ? ENGLISH : language,
    hasTranslation: value.has_translation === true,
    plainText: text(value.plain_text),
  };
}

/** Timed lines without instrumental marks ("♪") and without lines whose two texts are both blank. */
export function usableLines(record: LyricsRecord | null): LyricsLine[] {
  if (!record || !record.isSynced) return [];
  return record.lines.filter((line) => {
    const english = trimText(line.e);
    if (english === INSTRUMENTAL_MARK) return false;
    return english !== '' || !isBlankText(line.o);
  });
}

/** The text shown for a line: the preferred language first, the other as a fallback. */
export function lineText(line: LyricsLine, preferOriginal: boolean): string {
  const english = trimText(line.e);
  const original = trimText(line.o);
  return preferOriginal ? original || english : english || original;
}

/**
 * The line being sung at `positionSeconds`: the last line whose start is at most the position,
 * scanning in order and stopping at the first line that starts later; 0 when even the first starts
 * later; null when there are no lines.
 */
export function activeLineIndex(lines: readonly LyricsLine[], positionSeconds: number): number | null {
  if (lines.length === 0) return null;
  const positionMs = (Number.isFinite(positionSeconds) ? positionSeconds : 0) * 1000;
  let active = 0;
  for (let i = 0; i < lines.length; i += 1) {
    if ((lines[i]?.t ?? 0) > positionMs) break;
    active = i;
  }
  return active;
}

export function isOriginalLanguage(record: LyricsRecord | null): boolean {
  return !!record && record.originalLanguage !== ENGLISH;
}

/** A translation toggle makes sense for a non-English song with a translation or lines in both languages. */
export function translationPossible(record: LyricsRecord | null): boolean {
  if (!record || record.originalLanguage === ENGLISH) return false;
  if (record.hasTranslation) return true;
  return usableLines(record).some((line) => !isBlankText(line.e) && !isBlankText(line.o));
}

export interface CentringBoxes {
  lineTop: number;
  lineHeight: number;
  windowHeight: number;
  stackHeight: number;
}

/** How far to move the stack up so that the active line sits in the middle of the window. */
export function centringOffset({ lineTop, lineHeight, windowHeight, stackHeight }: CentringBoxes): number {
  const wanted = lineTop + lineHeight / 2 - windowHeight / 2;
  const max = Math.max(stackHeight - windowHeight, 0);
  return Math.min(Math.max(wanted, 0), max);
}

/** Offsets that differ by less than half a pixel are not worth a move. */
export function offsetChanged(current: number, next: number): boolean {
  return Math.abs(next - current) >= 0.5;
}
