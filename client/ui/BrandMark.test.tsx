import { render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import { BrandMark, type BrandMarkProps } from './BrandMark';

function renderMark(props: BrandMarkProps) {
  return render(
    <MemoryRouter>
      <BrandMark {...props} />
    </MemoryRouter>,
  ).container;
}

describe('BrandMark', () => {
  it.each<[string, BrandMarkProps, string | null, string]>([
    ['default', {}, '/', 'Velko Music.'],
    ['linked to home', { to: '/home' }, '/home', 'Velko Music.'],
    ['without a link', { to: '' }, null, 'Velko Music.'],
    ['light', { light: true }, '/', 'Velko Music.'],
    ['compact', { to: '/home', compact: true }, '/home', ''],
  ])('%s', (_, props, href, text) => {
    const container = renderMark(props);
    expect(container.querySelector('a')?.getAttribute('href') ?? null).toBe(href);
    expect(container.textContent).toBe(text);
    expect(container.querySelector('img')?.getAttribute('src')).toMatch(/brand-logo/);
    expect(container.querySelector('img')).toHaveAttribute('sizes', '32px');
    expect(container.querySelector('.brand-mark--light') !== null).toBe(props.light === true);
  });

  it('labels the compact form "Velko Music"', () => {
    renderMark({ to: '/home', compact: true });
    expect(screen.getByRole('link', { name: 'Velko Music' })).toBeInTheDocument();
  });

  it('styles the full stop separately', () => {
    const container = renderMark({});
    expect(container.querySelector('.brand-mark__dot')?.textContent).toBe('.');
  });
});
