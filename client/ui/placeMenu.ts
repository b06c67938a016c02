/** Distance a floating menu keeps from the window's edges. */
export const MENU_EDGE_GAP = 8;

export interface MenuPlacementInput {
  x: number;
  y: number;
  menuWidth: number;
  menuHeight: number;
  viewportWidth: number;
  viewportHeight: number;
}

/**
 * Moves a menu opened at (x, y) so that it keeps the gap from the right and bottom edges,
 * and then at least the gap from the left and top edges.
 */
export function placeMenu(input: MenuPlacementInput): { left: number; top: number } {
  const gap = MENU_EDGE_GAP;
  const left = Math.min(input.x, input.viewportWidth - input.menuWidth - gap);
  const top = Math.min(input.y, input.viewportHeight - input.menuHeight - gap);
  return { left: Math.max(gap, left), top: Math.max(gap, top) };
}
