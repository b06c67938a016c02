import { useEffect } from 'react';
import { useLocation } from 'react-router';
import { applyPageMetadata, type PageMetadata } from './headTags';

/**
 * Declares the shown screen's title and share tags; applied when the screen shows and whenever one
 * of the five fields changes. The tags stay until the next screen declares its own.
 */
export function usePageMetadata({ title, description, image, url, type }: PageMetadata): void {
  const { pathname, search } = useLocation();
  // The current address only matters when the screen names no url of its own.
  const current = url == null ? `${pathname}${search}` : '';
  useEffect(() => {
    applyPageMetadata(document, { title, description, image, url, type }, current);
  }, [title, description, image, url, type, current]);
}
