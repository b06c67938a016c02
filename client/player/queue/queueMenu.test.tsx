import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { renderWithPlayer, testTrack } from '../playerTestKit';
import { TrackQueueMenuButton } from './queueMenu';

describe('the track queue menu', () => {
  it('"Play next" and "Add to queue" queue the track, say "Added to queue" and keep the menu open', () => {
    const { player } = renderWithPlayer(<TrackQueueMenuButton track={testTrack('x')} />);
    player.playQueue([testTrack('1'), testTrack('2')]);
    fireEvent.click(screen.getByRole('button', { name: 'Track options' }));
    const menu = screen.getByRole('menu');
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Add to queue' }));
    expect(within(screen.getByRole('menu')).getByText('Added to queue')).toBeInTheDocument();
    fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: 'Play next' }));
    expect(player.state.getState().queue.map((t) => t.id)).toEqual(['x', 'x', '2']);
    expect(player.state.getState().addedToQueue).toBe(2);
  });

  it('offers the entries disabled for a track that cannot sound', () => {
    renderWithPlayer(
      <TrackQueueMenuButton track={testTrack('mute', { previewUrl: '' })} label="Options for Mute" />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Options for Mute' }));
    for (const name of ['Play next', 'Add to queue'])
      expect(screen.getByRole('menuitem', { name })).toBeDisabled();
  });
});
