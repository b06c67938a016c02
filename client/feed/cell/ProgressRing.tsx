export const RING_RADIUS = 19;
const CIRCUMFERENCE = 2 * Math.PI * RING_RADIUS;

/** The preview's progress as an arc around the preview button (44 by 44). */
export function ProgressRing({ progress }: { progress: number }) {
  const clamped = Math.min(1, Math.max(0, Number.isFinite(progress) ? progress : 0));
  return (
    <svg className="post-rail__ring" width="44" height="44" viewBox="0 0 44 44" aria-hidden="true">
      <circle cx="22" cy="22" r={RING_RADIUS} className="post-rail__ring-track" />
      <circle
        cx="22"
        cy="22"
        r={RING_RADIUS}
        className="post-rail__ring-arc"
        strokeDasharray={CIRCUMFERENCE}
        strokeDashoffset={CIRCUMFERENCE * (1 - clamped)}
        data-progress={clamped.toFixed(3)}
        transform="rotate(-90 22 22)"
      />
    </svg>
  );
}
