export interface DragCallbacks {
  cursor: 'col-resize' | 'row-resize';
  onMove: (event: PointerEvent) => void;
  onEnd?: () => void;
}

let endActiveDrag: (() => void) | null = null;

/**
 * Follows the pointer anywhere in the window until it is released. While dragging, text selection
 * is off and the page shows the resize pointer; both come back when the drag ends. A move that
 * arrives with no button held (the release happened outside the window) ends the drag.
 * Returns a function that ends the drag early.
 */
export function startPointerDrag({ cursor, onMove, onEnd }: DragCallbacks): () => void {
  endActiveDrag?.();
  const body = document.body.style;
  const previous = { userSelect: body.userSelect, cursor: body.cursor };
  body.userSelect = 'none';
  body.cursor = cursor;

  const move = (event: PointerEvent) => {
    if (event.buttons === 0 && event.pointerType === 'mouse') {
      end();
      return;
    }
    onMove(event);
  };
  const end = () => {
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', end);
    window.removeEventListener('pointercancel', end);
    window.removeEventListener('blur', end);
    body.userSelect = previous.userSelect;
    body.cursor = previous.cursor;
    if (endActiveDrag === end) endActiveDrag = null;
    onEnd?.();
  };

  window.addEventListener('pointermove', move);
  window.addEventListener('pointerup', end);
  window.addEventListener('pointercancel', end);
  window.addEventListener('blur', end);
  endActiveDrag = end;
  return end;
}
