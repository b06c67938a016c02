import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { CountedButton } from './CountedButton';

describe('a button with a count', () => {
  it('is named by what it does and described by the count it shows beside it', () => {
    const press = vi.fn();
    const { container } = render(
      <CountedButton aria-label="Like" aria-pressed={false} onClick={press} count="1.3K" place="below">
        <svg aria-hidden="true" />
      </CountedButton>,
    );
    const button = screen.getByRole('button', { name: 'Like' });
    expect(button).toHaveAccessibleDescription('1.3K');
    expect(button).toHaveAttribute('type', 'button');
    // No text inside the button, so none of it can be missing from its name.
    expect(button).toHaveTextContent(/^$/);
    expect(container.firstElementChild).toHaveTextContent('1.3K');
    expect(container.firstElementChild).toHaveClass('counted-button--below');
    button.click();
    expect(press).toHaveBeenCalledTimes(1);
  });
});
