import { useEffect, useRef, type PointerEvent } from 'react';
import { startPointerDrag } from './pointerDrag';
import { trimText } from '../../shared/text/visibleText';

interface ResizeHandleProps {
  label: string;
  orientation: 'vertical' | 'horizontal';
  locked: boolean;
  /** Called on the press; returns the handler of each following move. */
  onDragStart: () => (event: globalThis.PointerEvent) => void;
  className?: string;
}

/** A border the listener drags; while the layout is locked it ignores the pointer. */
export function ResizeHandle({ label, orientation, locked, onDragStart, className = '' }: ResizeHandleProps) {
  const endDrag = useRef<(() => void) | null>(null);
  useEffect(() => () => endDrag.current?.(), []);

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (locked || event.button !== 0) return;
    event.preventDefault();
    const onMove = onDragStart();
    endDrag.current = startPointerDrag({
      cursor: orientation === 'vertical' ? 'col-resize' : 'row-resize',
      onMove,
      onEnd: () => {
        endDrag.current = null;
      },
    });
  };

  return (
    <div
      role="separator"
      aria-label={label}
      aria-orientation={orientation}
      aria-disabled={locked || undefined}
      className={trimText(`frame-handle frame-handle--${orientation} ${className}`)}
      data-locked={locked || undefined}
      onPointerDown={onPointerDown}
    />
  );
}
