import { ExternalLink, Music } from 'lucide-react';
import { Fragment, useCallback, useState, type ReactNode } from 'react';
import { Link } from 'react-router';
import { appleMusicLink, isExternalSource, trackLink } from '../../api/display';
import { useSession } from '../../session/SessionProvider';
import { AccountMenu } from '../../ui/AccountMenu';
import { LyricsSection } from '../lyrics/LyricsSection';
import { usePlayerState } from '../playerContext';
import { ARTWORK_SIZE, artistLabel } from '../playerDisplay';
import { APPLE_MUSIC, type PlayerTrack } from '../playerTrack';
import { PreviewBadge } from '../PreviewBadge';
import { TrackArtwork } from '../TrackArtwork';
import { MomentVideo } from './MomentVideo';
import { PanelClock } from './PanelClock';
import './NowPlayingPanel.css';

export interface NowPlayingPanelProps {
  /** The compact comments of a track of the own catalogue, placed under its lyrics. */
  renderComments?: (track: PlayerTrack) => ReactNode;
}

/** The right rail: the current track large, its moment video, lyrics and comments; clock and account. */
export function NowPlayingPanel({ renderComments }: NowPlayingPanelProps) {
  const track = usePlayerState((s) => s.currentTrack);
  const { user, logout } = useSession();

  return (
    <div className="now-playing">
      <div className="now-playing__corner">
        <PanelClock />
        <AccountMenu user={user} onLogout={logout} avatarUrl={user?.avatarUrl ?? null} size="inline" />
      </div>
      {track ? (
        <CurrentTrack track={track} renderComments={renderComments} />
      ) : (
        <div className="now-playing__empty">
          <Music className="now-playing__empty-symbol" aria-hidden="true" />
          <p className="now-playing__empty-title">Nothing playing</p>
          <p className="now-playing__empty-hint">Pick a track or playlist to start listening.</p>
        </div>
      )}
    </div>
  );
}

function CurrentTrack({ track, renderComments }: { track: PlayerTrack } & NowPlayingPanelProps) {
  const isPlaying = usePlayerState((s) => s.isPlaying);
  const [videoVisible, setVideoVisible] = useState(false);
  const onVisibleChange = useCallback((visible: boolean) => setVideoVisible(visible), []);
  const showVideo = track.momentUrl !== '' && videoVisible;

  return (
    <div className="now-playing__track">
      <div className="now-playing__hero">
        {track.momentUrl !== '' && (
          <MomentVideo
            key={`${track.id}|${track.momentUrl}`}
            url={track.momentUrl}
            trackId={track.id}
            isPlaying={isPlaying}
            onVisibleChange={onVisibleChange}
          />
        )}
        {!showVideo && (
          <TrackArtwork
            url={track.artworkUrl}
            size={ARTWORK_SIZE.panelHero}
            className="now-playing__artwork"
          />
        )}
        <div className="now-playing__shade" />
        <div className="now-playing__caption">
          <div className="now-playing__title-row">
            <Link className="now-playing__title" to={trackLink(track)}>
              {track.name}
            </Link>
            <PreviewBadge track={track} />
          </div>
          <p className="now-playing__artist">{artistLabel(track)}</p>
        </div>
      </div>
      <div className="now-playing__below">
        {!isExternalSource(track.source) && track.id !== '' && (
          // One key for the track's lyrics and comments together: siblings keyed alike (the comments
          // come keyed by the track too) would leave an old track's section mounted beside the new one.
          <Fragment key={track.id}>
            <LyricsSection
              trackId={track.id}
              title={track.name}
              artist={track.artistName}
              hasLyrics={track.hasLyrics}
            />
            {renderComments?.(track)}
          </Fragment>
        )}
        {track.source === APPLE_MUSIC && track.sourceId !== '' && (
          <a
            className="now-playing__apple-link"
            href={appleMusicLink('song', track.sourceId)}
            target="_blank"
            rel="noreferrer noopener"
          >
            Open in Apple Music <ExternalLink aria-hidden="true" />
          </a>
        )}
      </div>
    </div>
  );
}
