import './Switch.css';

export interface SwitchProps {
  /** Accessible name, normally the title of the row the switch sits in. */
  label: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
}

/** An on/off toggle drawn as a switch; its pressed state is its value. */
export function Switch({ label, checked, onChange, disabled = false }: SwitchProps) {
  return (
    <button
      type="button"
      className="ui-switch"
      aria-label={label}
      aria-pressed={checked}
      disabled={disabled}
      onClick={() => onChange(!checked)}
    >
      <span className="ui-switch__knob" aria-hidden="true" />
    </button>
  );
}
