import { useEffect, useState } from 'react';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { CLOCK_REFRESH_MS, formatClock } from './clockFormat';

/** The time of day, refreshed every 15 s; shown (and ticking) only while the preference is on. */
export function PanelClock() {
  const showClock = usePreferences((s) => s.showClock);
  if (!showClock) return null;
  return <ClockText />;
}

function ClockText() {
  const hourCycle = usePreferences((s) => s.hourCycle);
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), CLOCK_REFRESH_MS);
    return () => clearInterval(timer);
  }, []);
  return (
    <time className="now-playing__clock" dateTime={now.toISOString()}>
      {formatClock(now, hourCycle)}
    </time>
  );
}
