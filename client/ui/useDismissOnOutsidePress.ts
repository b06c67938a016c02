import { useEffect, type RefObject } from 'react';

/**
 * While `open`, closes on a press outside the element of `areaRef` or on Escape.
 * Presses inside the area (its own toggle button included) are left to the area.
 */
export function useDismissWhileOpen(
  open: boolean,
  areaRef: RefObject<HTMLElement | null>,
  close: () => void,
): void {
  useEffect(() => {
    if (!open) return undefined;
    const onPress = (event: MouseEvent) => {
      if (event.target instanceof Node && areaRef.current?.contains(event.target)) return;
      close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open, areaRef, close]);
}
