import {
  useCallback,
  useLayoutEffect,
  useRef,
  useState,
  type PointerEvent as ReactPointerEvent,
} from 'react';
import { pointerFraction } from '../playerDisplay';

export interface PointerSliderCallbacks {
  onPress: (fraction: number) => void;
  onMove: (fraction: number) => void;
  /** Release or cancel: the fraction where the pointer let go. */
  onRelease: (fraction: number) => void;
}

function fractionOf(event: ReactPointerEvent<HTMLElement>): number {
  const rect = event.currentTarget.getBoundingClientRect();
  return pointerFraction(event.clientX, rect.left, rect.width);
}

/**
 * Pointer handling shared by the seek and volume sliders: press captures the pointer, moves count
 * only while pressed, release or cancel ends the drag and lets the capture go.
 */
export function usePointerSlider(callbacks: PointerSliderCallbacks) {
  const [active, setActive] = useState(false);
  const activeRef = useRef(false);
  const latest = useRef(callbacks);
  useLayoutEffect(() => {
    latest.current = callbacks;
  });

  const onPointerDown = useCallback((event: ReactPointerEvent<HTMLElement>) => {
    activeRef.current = true;
    setActive(true);
    try {
      event.currentTarget.setPointerCapture?.(event.pointerId);
    } catch {
      // Capture is a convenience; the drag works inside the slider without it.
    }
    latest.current.onPress(fractionOf(event));
  }, []);

  const onPointerMove = useCallback((event: ReactPointerEvent<HTMLElement>) => {
    if (!activeRef.current) return;
    latest.current.onMove(fractionOf(event));
  }, []);

  const onPointerEnd = useCallback((event: ReactPointerEvent<HTMLElement>) => {
    if (!activeRef.current) return;
    activeRef.current = false;
    setActive(false);
    latest.current.onRelease(fractionOf(event));
    try {
      event.currentTarget.releasePointerCapture?.(event.pointerId);
    } catch {
      // Releasing a capture that is already gone is harmless.
    }
  }, []);

  return {
    active,
    handlers: { onPointerDown, onPointerMove, onPointerUp: onPointerEnd, onPointerCancel: onPointerEnd },
  };
}
