import {
  elementScroll,
  useVirtualizer,
  useWindowVirtualizer,
  windowScroll,
  type VirtualItem,
} from '@tanstack/react-virtual';
import { useRef, type CSSProperties, type ReactNode, type RefObject } from 'react';
import type { PlaylistItem } from '../records/playlistRecords';
import { scrollOffsetOf, type ListPlacement, type ScrollTarget } from './scrollTarget';
import {
  OVERSCAN_ROWS,
  TRACK_ROW_HEIGHT_PROPERTY,
  TRACK_ROW_HEIGHT_PX,
  trackRowHeight,
} from './trackListLayout';
import { useKeptFocusRow, type KeptFocusRow } from './useKeptFocusRow';
import { useListOffset } from './useListOffset';

/** Draws one row; `top` is the row's distance from the top of the list. */
export type RenderTrackRow = (item: PlaylistItem, index: number, top: number) => ReactNode;

export interface VirtualTrackRowsProps {
  /** Read from the layout before the rows are drawn, so the first drawing already has the right rows. */
  placement: ListPlacement;
  items: readonly PlaylistItem[];
  renderRow: RenderTrackRow;
}

/**
 * The track list with only the rows near the visible part of the scroll target mounted. The list
 * keeps the full height of all rows, so what follows it (the paging marker) stays where it would be.
 */
export function VirtualTrackRows({ placement, items, renderRow }: VirtualTrackRowsProps) {
  const { target } = placement;
  return target.kind === 'element' ? (
    <ElementScrolledRows element={target.element} placement={placement} items={items} renderRow={renderRow} />
  ) : (
    <WindowScrolledRows placement={placement} items={items} renderRow={renderRow} />
  );
}

interface ScrollRequest {
  adjustments?: number;
  behavior?: ScrollBehavior;
}

/** The virtualiser asks to scroll to where it starts; the target is left alone when it is already there. */
function isAlreadyAt(target: ScrollTarget, offset: number, request: ScrollRequest): boolean {
  return Math.abs(scrollOffsetOf(target) - (offset + (request.adjustments ?? 0))) < 1;
}

/** What both kinds of scrolling share: the rows, their height, the placement and the kept focus row. */
function useSharedRows({ placement, items }: VirtualTrackRowsProps) {
  const list = useRef<HTMLOListElement>(null);
  const scrollMargin = useListOffset(list, placement.target, placement.listOffset);
  const focus = useKeptFocusRow();
  const options = {
    count: items.length,
    estimateSize: trackRowHeight,
    initialRect: placement.viewport,
    overscan: OVERSCAN_ROWS,
    scrollMargin,
    rangeExtractor: focus.rangeExtractor,
  };
  return { list, focus, scrollMargin, options };
}

function ElementScrolledRows(props: VirtualTrackRowsProps & { element: HTMLElement }) {
  const { element, placement } = props;
  const shared = useSharedRows(props);
  // No React compiler runs on this code; the virtualiser's answers are read in this render only.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    ...shared.options,
    getScrollElement: () => element,
    // The scroll area is shared with other screens: start from where it is, never move it.
    initialOffset: () => element.scrollTop,
    scrollToFn: (offset, request, instance) => {
      if (!isAlreadyAt(placement.target, offset, request)) elementScroll(offset, request, instance);
    },
  });
  return (
    <RowList
      {...shared}
      {...props}
      totalSize={virtualizer.getTotalSize()}
      rows={virtualizer.getVirtualItems()}
    />
  );
}

function WindowScrolledRows(props: VirtualTrackRowsProps) {
  const { placement } = props;
  const shared = useSharedRows(props);
  const virtualizer = useWindowVirtualizer({
    ...shared.options,
    scrollToFn: (offset, request, instance) => {
      if (!isAlreadyAt(placement.target, offset, request)) windowScroll(offset, request, instance);
    },
  });
  return (
    <RowList
      {...shared}
      {...props}
      totalSize={virtualizer.getTotalSize()}
      rows={virtualizer.getVirtualItems()}
    />
  );
}

interface RowListProps {
  list: RefObject<HTMLOListElement | null>;
  focus: KeptFocusRow;
  totalSize: number;
  rows: readonly VirtualItem[];
  scrollMargin: number;
  items: readonly PlaylistItem[];
  renderRow: RenderTrackRow;
}

function RowList({ list, focus, totalSize, rows, scrollMargin, items, renderRow }: RowListProps) {
  const style = {
    height: totalSize,
    [TRACK_ROW_HEIGHT_PROPERTY]: `${TRACK_ROW_HEIGHT_PX}px`,
  } as CSSProperties;
  return (
    <ol
      ref={list}
      className="playlist-page__list"
      style={style}
      onFocus={focus.onFocus}
      onBlur={focus.onBlur}
    >
      {rows.map((row) => {
        const item = items[row.index];
        return item ? renderRow(item, row.index, row.start - scrollMargin) : null;
      })}
    </ol>
  );
}
