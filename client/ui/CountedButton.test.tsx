import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { CountedButton } from './CountedButton';

describe('a button with a count', () => {
  it('is named by what it does, described by the count it shows, and pressed as a whole', () => {
    const press = vi.fn();
    render(
      <CountedButton aria-label="Like" aria-pressed={false} onClick={press} count="1.3K" countClassName="n">
        <svg aria-hidden="true" />
      </CountedButton>,
    );
    const button = screen.getByRole('button', { name: 'Like' });
    expect(button).toHaveAccessibleName('Like');
    expect(button).toHaveAccessibleDescription('1.3K');
    expect(button).toHaveTextContent('1.3K');
    expect(button).toHaveAttribute('type', 'button');
    // The count inside is hidden from the name, so no visible text of the button is missing from it.
    expect(button.querySelector('.n')).toHaveAttribute('aria-hidden', 'true');
    button.click();
    expect(press).toHaveBeenCalledTimes(1);
  });
});
