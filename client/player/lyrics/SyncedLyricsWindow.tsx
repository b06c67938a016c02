import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { usePlayerPosition } from '../playerContext';
import {
  activeLineIndex,
  centringOffset,
  lineText,
  offsetChanged,
  type LyricsLine,
  type LyricsRecord,
} from './lyricsRules';

/** Offset changes glide only once this long has passed since the record arrived. */
export const LIVE_MOTION_DELAY_MS = 40;
const NBSP = '\u00a0';

interface Props {
  record: LyricsRecord;
  lines: LyricsLine[];
  preferOriginal: boolean;
}

/**
 * A fixed window over all lines in which the stack moves so that the sung line stays in the middle.
 * The first positioning is immediate; later moves glide.
 */
export function SyncedLyricsWindow({ record, lines, preferOriginal }: Props) {
  const active = usePlayerPosition((s) => activeLineIndex(lines, s.currentTime)) ?? 0;
  const windowRef = useRef<HTMLDivElement>(null);
  const stackRef = useRef<HTMLOListElement>(null);
  const offsetRef = useRef(0);
  const [live, setLive] = useState(false);

  useEffect(() => {
    const timer = setTimeout(() => setLive(true), LIVE_MOTION_DELAY_MS);
    return () => {
      clearTimeout(timer);
      setLive(false);
    };
  }, [record]);

  const centre = useCallback(() => {
    const box = windowRef.current;
    const stack = stackRef.current;
    const line = stack?.children[active] as HTMLElement | undefined;
    if (!box || !stack || !line) return;
    const next = centringOffset({
      lineTop: line.offsetTop,
      lineHeight: line.offsetHeight,
      windowHeight: box.clientHeight,
      stackHeight: stack.offsetHeight,
    });
    if (!offsetChanged(offsetRef.current, next)) return;
    offsetRef.current = next;
    stack.style.transform = `translateY(${-next}px)`;
  }, [active]);

  useLayoutEffect(() => {
    centre();
  }, [centre, record, preferOriginal, lines.length]);

  useEffect(() => {
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(() => centre());
    if (windowRef.current) observer.observe(windowRef.current);
    if (stackRef.current) observer.observe(stackRef.current);
    return () => observer.disconnect();
  }, [centre]);

  return (
    <div ref={windowRef} className="lyrics-window" aria-live="polite">
      <ol ref={stackRef} className="lyrics-window__stack" data-live={live}>
        {lines.map((line, index) => (
          <li
            key={index}
            className="lyrics-window__line"
            data-state={index < active ? 'past' : index === active ? 'active' : 'future'}
          >
            {lineText(line, preferOriginal) || NBSP}
          </li>
        ))}
      </ol>
    </div>
  );
}
