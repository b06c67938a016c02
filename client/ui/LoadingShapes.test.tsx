import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { LoadingShapes, type LoadingLayout } from './LoadingShapes';

describe('loading shapes', () => {
  it.each([
    ['rows', 3, '.loading-shapes__row', 3],
    ['round-rows', 2, '.loading-shapes__art--round', 2],
    ['tiles', 5, '.loading-shapes__tile', 5],
    ['rails', 2, '.loading-shapes__rail', 2],
    ['grid', 4, '.loading-shapes__grid > .loading-shape', 4],
    ['frame', undefined, '.loading-shapes__frame', 1],
    ['bubbles', 3, '.loading-shapes__bubble', 3],
  ] as [LoadingLayout, number | undefined, string, number][])(
    '%s: draws %s of its shapes, hidden from assistive technology, and says the sentence as a status',
    (layout, count, selector, drawn) => {
      const { container } = render(<LoadingShapes text="Loading things…" layout={layout} count={count} />);
      expect(screen.getByRole('status')).toHaveTextContent('Loading things…');
      expect(container.querySelectorAll(selector)).toHaveLength(drawn);
      expect(container.querySelector('.loading-shapes__body')).toHaveAttribute('aria-hidden', 'true');
    },
  );
});
