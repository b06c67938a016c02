import { BottomSheet } from '../ui/BottomSheet';
import { chordText, QUEUE_ROW_KEYS, shortcutsFor } from '../shared/shortcuts/shortcutTable';
import './ShortcutsDialog.css';

interface Props {
  setting: 'window' | 'web';
  onClose: () => void;
}

/** The keyboard shortcuts in force here, from the one table, and the keys of a focused queue row. */
export function ShortcutsDialog({ setting, onClose }: Props) {
  const rows = [
    ...shortcutsFor(setting),
    ...QUEUE_ROW_KEYS.map((entry) => ({ label: entry.label, keys: entry.keys.map(chordText) })),
  ];
  return (
    <BottomSheet title="Keyboard shortcuts" onClose={onClose} escapeFromAnywhere>
      <dl className="shortcuts-list">
        {rows.map((row) => (
          <div key={row.label} className="shortcuts-list__row">
            <dt>{row.label}</dt>
            <dd>
              {row.keys.map((key, index) => (
                <span key={key}>
                  {index > 0 ? <span className="shortcuts-list__or"> or </span> : null}
                  <kbd>{key}</kbd>
                </span>
              ))}
            </dd>
          </div>
        ))}
      </dl>
      <p className="shortcuts-list__note">Shortcuts wait while you type in a field; Escape still closes.</p>
    </BottomSheet>
  );
}
