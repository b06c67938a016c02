// What counts as blank in text that people write: characters that show nothing. These are the
// Unicode White_Space characters and the default-ignorable ones (zero-width space and joiners, word
// joiner, byte-order mark, direction marks and embeddings, soft hyphen, fillers). Variation
// selectors and tag characters are not blank: they belong to the emoji before them, and trimming
// them would change it. The service trims by the same list, so what the interface sends as empty
// it also refuses.
//
// Every trim in the interface goes through trimText (a lint rule refuses String.prototype.trim):
// the built-in one keeps zero-width spaces, so a comment of them would count as written.

const BLANK =
  '[\\t-\\r \\u0085\\u00A0\\u00AD\\u034F\\u061C\\u115F\\u1160\\u1680\\u17B4\\u17B5\\u180E' +
  '\\u2000-\\u200F\\u2028-\\u202F\\u205F-\\u206F\\u3000\\u3164\\uFEFF\\uFFA0' +
  '\\u{1BCA0}-\\u{1BCA3}\\u{1D173}-\\u{1D17A}]';

// The class lists code points one by one, as escapes; joiners and combining marks in it are not
// meant to combine with their neighbours, which is what the lint rule guards against.
// eslint-disable-next-line no-misleading-character-class
const EDGES = new RegExp(`^${BLANK}+|${BLANK}+$`, 'gu');

/** The text without blank characters (white space or invisible ones) at either end. */
export function trimText(text: string): string {
  return text.replace(EDGES, '');
}

/** Whether the text shows nothing: empty, or only blank characters. */
export function isBlankText(text: string): boolean {
  return trimText(text) === '';
}
