import { Maximize2 } from 'lucide-react';
import { useMemo } from 'react';
import { useNavigate } from 'react-router';
import { isOriginalLanguage, usableLines } from './lyricsRules';
import { lyricsPagePath, type LyricsPageState } from './lyricsPath';
import { SyncedLyricsWindow } from './SyncedLyricsWindow';
import { useTrackLyrics } from './useTrackLyrics';
import './Lyrics.css';
import { isBlankText } from '../../shared/text/visibleText';
import { LoadFailure } from '../../ui/LoadFailure';

interface Props {
  trackId: string;
  title: string;
  artist: string;
  /** The track's hint that lyrics exist. */
  hasLyrics: boolean;
}

/** The lyrics of the current track in the now-playing panel; hidden when there is nothing to show. */
export function LyricsSection({ trackId, title, artist, hasLyrics }: Props) {
  const navigate = useNavigate();
  const { loading, record, notFound, error, reload } = useTrackLyrics(trackId);
  const lines = useMemo(() => usableLines(record), [record]);

  if (loading && !hasLyrics) return null;
  if (!loading && !error && notFound) return null;
  if (error && !hasLyrics) return null;

  const openPage = () => {
    const state: LyricsPageState = { trackName: title, artistName: artist };
    navigate(lyricsPagePath(trackId), { state });
  };

  let body;
  if (loading) body = <p className="lyrics-note">Loading lyrics…</p>;
  else if (error) body = <LoadFailure text={error} textClassName="lyrics-note" onRetry={reload} />;
  else if (record && record.isSynced && lines.length > 0)
    body = (
      <SyncedLyricsWindow
        key={trackId}
        record={record}
        lines={lines}
        preferOriginal={isOriginalLanguage(record)}
      />
    );
  else if (record && !isBlankText(record.plainText))
    body = <p className="lyrics-plain">{record.plainText}</p>;
  else body = <p className="lyrics-note">No lyrics text available.</p>;

  return (
    <section className="lyrics-section" aria-label="Lyrics">
      <header className="lyrics-section__header">
        <h2 className="lyrics-section__title">Lyrics</h2>
        <button
          type="button"
          className="lyrics-section__expand"
          aria-label="Show all lyrics"
          onClick={openPage}
        >
          <Maximize2 aria-hidden="true" />
        </button>
      </header>
      {body}
    </section>
  );
}
