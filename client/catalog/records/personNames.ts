// Names of the people credited on a record, read from the shapes the service sends.
import { asFields } from '../../shared/records/readValues';
import { trimText } from '../../shared/text/visibleText';

function trimmedText(value: unknown): string {
  return typeof value === 'string' ? trimText(value) : '';
}

/** The display name of a person record, else its user name, trimmed; empty when neither is set. */
export function personName(value: unknown): string {
  const person = asFields(value);
  if (!person) return '';
  return trimmedText(person.display_name) || trimmedText(person.username);
}

/**
 * Names of a credits list in order. An entry either nests the person under `artist` or carries the
 * names itself; empty names are dropped.
 */
export function creditNames(list: unknown): string[] {
  if (!Array.isArray(list)) return [];
  const names: string[] = [];
  for (const entry of list) {
    const fields = asFields(entry);
    if (!fields) continue;
    const name =
      fields.artist !== undefined && fields.artist !== null ? personName(fields.artist) : personName(fields);
    if (name !== '') names.push(name);
  }
  return names;
}

/** The credits joined with ", ", else the owner's name; empty when there is neither. */
export function artistLineOf(credits: unknown, owner: unknown): string {
  const names = creditNames(credits);
  return names.length > 0 ? names.join(', ') : personName(owner);
}
