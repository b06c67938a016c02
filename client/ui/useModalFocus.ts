import { useEffect, useState, type RefObject } from 'react';
import { focusableWithin } from './focusable';

/** Modal layers open at the same time, the most recent last; only that one keeps the focus. */
const openLayers: HTMLElement[] = [];

/**
 * Where Tab should move the focus to keep it inside the layer, or null to let the browser move it
 * (between two controls of the layer). From outside the layer (or the layer itself) Tab goes to the
 * first control and Shift+Tab to the last; past either end it wraps around.
 */
export function nextTabStop(
  layer: HTMLElement,
  active: Element | null,
  backwards: boolean,
): HTMLElement | null {
  const focusable = focusableWithin(layer);
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  if (!first || !last) return layer;
  const inside = active instanceof Node && active !== layer && layer.contains(active);
  if (!inside) return backwards ? last : first;
  if (backwards && active === first) return last;
  if (!backwards && active === last) return first;
  return null;
}

/**
 * The focus rule every modal layer (sheet, dialog, modal card) keeps while mounted: the focus moves
 * inside it (unless a child took it already), Tab and Shift+Tab stay inside it, and when it goes away
 * the focus returns to where it was. The layer element needs `tabIndex={-1}` to hold the focus itself.
 */
export function useModalFocus(layerRef: RefObject<HTMLElement | null>) {
  // Read while drawing the first time: a child with autoFocus takes the focus before effects run.
  const [previouslyFocused] = useState(() =>
    document.activeElement instanceof HTMLElement ? document.activeElement : null,
  );

  useEffect(() => {
    const layer = layerRef.current;
    if (!layer) return undefined;
    openLayers.push(layer);
    if (!layer.contains(document.activeElement)) layer.focus();

    const isTopmost = () => openLayers[openLayers.length - 1] === layer;
    const keepFocusInside = (event: FocusEvent) => {
      if (!isTopmost()) return;
      if (event.target instanceof Node && !layer.contains(event.target)) layer.focus();
    };
    // Tab is caught for the whole page, not only inside the layer: a control that was disabled while
    // focused leaves the focus on the page body, and Tab from there must still land in the layer.
    const keepTabInside = (event: KeyboardEvent) => {
      if (event.key !== 'Tab' || !isTopmost()) return;
      const target = nextTabStop(layer, document.activeElement, event.shiftKey);
      if (target === null) return;
      event.preventDefault();
      target.focus();
    };
    document.addEventListener('focusin', keepFocusInside);
    document.addEventListener('keydown', keepTabInside, true);
    return () => {
      document.removeEventListener('focusin', keepFocusInside);
      document.removeEventListener('keydown', keepTabInside, true);
      openLayers.splice(openLayers.indexOf(layer), 1);
      if (previouslyFocused?.isConnected) previouslyFocused.focus();
    };
  }, [layerRef, previouslyFocused]);
}
