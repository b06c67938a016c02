import { BROWSE_CHIPS, type BrowseKind } from './browseKind';

/** The "Songs", "Albums", "Artists" chips; the chosen one is highlighted. */
export function BrowseChips({ chosen, onChoose }: { chosen: BrowseKind; onChoose(kind: BrowseKind): void }) {
  return (
    <div className="apple-chips" role="group" aria-label="Kind">
      {BROWSE_CHIPS.map((chip) => (
        <button
          key={chip.id}
          type="button"
          aria-pressed={chip.id === chosen}
          className={chip.id === chosen ? 'apple-chip apple-chip--on' : 'apple-chip'}
          onClick={() => onChoose(chip.id)}
        >
          {chip.label}
        </button>
      ))}
    </div>
  );
}
