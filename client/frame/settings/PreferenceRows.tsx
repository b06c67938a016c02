import { SegmentedControl, type SegmentOption } from '../../ui/SegmentedControl';
import { Switch } from '../../ui/Switch';
import { MAX_CROSSFADE_SECONDS, type HourCycle, type RepeatMode } from '../../shared/preferences/preferences';
import { askToNotify } from '../../shared/notifications/notificationPermission';
import { usePreferences, type PreferencesState } from '../../shared/preferences/preferencesStore';
import { volumePercent } from './settingsFormat';
import { SettingsRow } from './SettingsRow';

type ToggleField = 'showClock' | 'layoutLocked' | 'shuffle' | 'preloadTracks';

const TOGGLE_SETTERS = {
  showClock: 'setShowClock',
  layoutLocked: 'setLayoutLocked',
  shuffle: 'setShuffle',
  preloadTracks: 'setPreloadTracks',
} as const satisfies Record<ToggleField, keyof PreferencesState>;

interface RowCopy {
  title: string;
  hint: string;
}

/** A switch row bound to one on/off preference; it redraws only when that preference changes. */
export function PreferenceToggleRow({ title, hint, field }: RowCopy & { field: ToggleField }) {
  const checked = usePreferences((state) => state[field]);
  const set = usePreferences((state) => state[TOGGLE_SETTERS[field]]);
  return (
    <SettingsRow title={title} hint={hint}>
      <Switch label={title} checked={checked} onChange={set} />
    </SettingsRow>
  );
}

const HOUR_CYCLES: readonly SegmentOption<HourCycle>[] = [
  { value: '12', label: '12-hour' },
  { value: '24', label: '24-hour' },
];

export function HourCycleRow({ title, hint }: RowCopy) {
  const value = usePreferences((state) => state.hourCycle);
  const set = usePreferences((state) => state.setHourCycle);
  return (
    <SettingsRow title={title} hint={hint}>
      <SegmentedControl label={title} options={HOUR_CYCLES} value={value} onChange={set} />
    </SettingsRow>
  );
}

const REPEAT_MODES: readonly SegmentOption<RepeatMode>[] = [
  { value: 'off', label: 'Off' },
  { value: 'all', label: 'All' },
  { value: 'one', label: 'One' },
];

export function RepeatRow({ title, hint }: RowCopy) {
  const value = usePreferences((state) => state.repeat);
  const set = usePreferences((state) => state.setRepeat);
  return (
    <SettingsRow title={title} hint={hint}>
      <SegmentedControl label={title} options={REPEAT_MODES} value={value} onChange={set} />
    </SettingsRow>
  );
}

export function DefaultVolumeRow({ title, hint }: RowCopy) {
  const volume = usePreferences((state) => state.defaultVolume);
  const set = usePreferences((state) => state.setDefaultVolume);
  return (
    <SettingsRow title={title} hint={hint}>
      <input
        type="range"
        className="settings-page__volume"
        aria-label={title}
        min={0}
        max={1}
        step={0.01}
        value={volume}
        onChange={(event) => set(Number(event.target.value))}
      />
      <span className="settings-page__volume-value">{volumePercent(volume)}</span>
    </SettingsRow>
  );
}

/** Turning message notifications on asks for the permission first where the page must; refused, they stay off. */
export function MessageNotificationsRow({ title, hint }: RowCopy) {
  const checked = usePreferences((state) => state.messageNotifications);
  const set = usePreferences((state) => state.setMessageNotifications);
  const change = async (on: boolean) => {
    if (on && !(await askToNotify())) return;
    set(on);
  };
  return (
    <SettingsRow title={title} hint={hint}>
      <Switch label={title} checked={checked} onChange={(on) => void change(on)} />
    </SettingsRow>
  );
}

const CROSSFADE_CHOICES = Array.from({ length: MAX_CROSSFADE_SECONDS + 1 }, (_, seconds) => ({
  value: seconds,
  label: seconds === 0 ? 'Off' : `${seconds} s`,
}));

/** Off joins tracks without a gap; 1 to 12 seconds cross-fade at the natural end of a track. */
export function CrossfadeRow({ title, hint }: RowCopy) {
  const seconds = usePreferences((state) => state.crossfadeSeconds);
  const set = usePreferences((state) => state.setCrossfadeSeconds);
  return (
    <SettingsRow title={title} hint={hint}>
      <select
        className="settings-page__select"
        aria-label={title}
        value={seconds}
        onChange={(event) => set(Number(event.target.value))}
      >
        {CROSSFADE_CHOICES.map((choice) => (
          <option key={choice.value} value={choice.value}>
            {choice.label}
          </option>
        ))}
      </select>
    </SettingsRow>
  );
}
