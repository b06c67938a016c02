import { trimText } from '../../shared/text/visibleText';

/** The avatar fallback: the first letters of the first two words, upper-cased; "?" for no words. */
export function initials(name: string): string {
  const words = trimText(name).split(/\s+/).filter(Boolean);
  if (words.length === 0) return '?';
  if (words.length === 1) return [...words[0]!][0]!.toUpperCase();
  return words
    .slice(0, 2)
    .map((word) => [...word][0]!.toUpperCase())
    .join('');
}
