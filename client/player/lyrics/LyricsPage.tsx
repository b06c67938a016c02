import { ChevronLeft, Languages } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePlayer, usePlayerPosition, usePlayerState } from '../playerContext';
import { activeLineIndex, lineText, translationPossible, usableLines, type LyricsLine } from './lyricsRules';
import { readLyricsPageState } from './lyricsPath';
import { useManualScroll } from './useManualScroll';
import { useTrackLyrics } from './useTrackLyrics';
import './Lyrics.css';
import { isBlankText } from '../../shared/text/visibleText';
import { LoadFailure } from '../../ui/LoadFailure';

const NO_LYRICS = 'No lyrics available';

/** The full lyrics of a track: every line can be clicked to jump there, with a translation toggle. */
export function LyricsPage() {
  const trackId = useParams().trackId ?? '';
  // A fresh page per track, so the toggle and the scrolling state start over.
  return <LyricsPageBody key={trackId} trackId={trackId} />;
}

function LyricsPageBody({ trackId }: { trackId: string }) {
  const navigate = useNavigate();
  const passed = readLyricsPageState(useLocation().state);
  const currentTrack = usePlayerState((s) => s.currentTrack);
  const isCurrent = currentTrack?.id === trackId;
  const title = passed.trackName ?? (isCurrent && currentTrack.name ? currentTrack.name : 'Track');
  const artist = passed.artistName ?? (isCurrent && currentTrack.artistName ? currentTrack.artistName : null);
  usePageMetadata({ title: `Lyrics · ${title} · Velko Music` });

  const { loading, record, notFound, error, reload } = useTrackLyrics(trackId);
  const [translated, setTranslated] = useState(false);
  const lines = useMemo(() => usableLines(record), [record]);
  const canTranslate = translationPossible(record);
  const preferOriginal = canTranslate && !translated;

  let body;
  if (loading) body = <p className="lyrics-note">Loading lyrics…</p>;
  else if (error) body = <LoadFailure text={error} textClassName="lyrics-note" onRetry={reload} />;
  else if (notFound) body = <p className="lyrics-note">{NO_LYRICS}</p>;
  else if (record && record.isSynced && lines.length > 0)
    body = (
      <SyncedLyricsList
        trackId={trackId}
        lines={lines}
        preferOriginal={preferOriginal}
        isCurrent={isCurrent}
      />
    );
  else if (record && !isBlankText(record.plainText))
    body = <p className="lyrics-plain">{record.plainText}</p>;
  else body = <p className="lyrics-note">No lyrics text available.</p>;

  return (
    <div className="lyrics-page">
      <header className="lyrics-page__header">
        <button type="button" className="lyrics-page__back" aria-label="Back" onClick={() => navigate(-1)}>
          <ChevronLeft aria-hidden="true" />
        </button>
        <div className="lyrics-page__heading">
          <h1 className="lyrics-page__title">Lyrics</h1>
          <p className="lyrics-page__track">
            {title}
            {artist ? ` · ${artist}` : ''}
          </p>
        </div>
        {canTranslate && (
          <button type="button" className="lyrics-page__toggle" onClick={() => setTranslated((on) => !on)}>
            {translated ? (
              'Original'
            ) : (
              <>
                <Languages aria-hidden="true" /> Translate
              </>
            )}
          </button>
        )}
      </header>
      {body}
    </div>
  );
}

interface ListProps {
  trackId: string;
  lines: LyricsLine[];
  preferOriginal: boolean;
  /** Position and duration count only when the player's current track is this page's. */
  isCurrent: boolean;
}

function SyncedLyricsList({ lines, preferOriginal, isCurrent }: ListProps) {
  const player = usePlayer();
  const active = usePlayerPosition((s) => activeLineIndex(lines, isCurrent ? s.currentTime : 0)) ?? 0;
  const duration = usePlayerPosition((s) => (isCurrent ? s.duration : 0));
  const listRef = useRef<HTMLOListElement>(null);
  const activeRef = useRef<HTMLButtonElement | null>(null);

  const centreActive = useCallback(() => {
    const list = listRef.current;
    const line = activeRef.current;
    if (!list || !line) return;
    const top = line.offsetTop + line.offsetHeight / 2 - list.clientHeight / 2;
    if (typeof list.scrollTo === 'function') list.scrollTo({ top: Math.max(top, 0), behavior: 'smooth' });
  }, []);

  const scrolling = useManualScroll(centreActive);

  useEffect(() => {
    if (!scrolling.isManual()) centreActive();
  }, [active, lines, centreActive, scrolling]);

  const choose = (line: LyricsLine) => {
    if (line.t === null || !(duration > 0)) return;
    player.seek(line.t / 1000 / duration);
    scrolling.endManual();
  };

  return (
    <ol ref={listRef} className="lyrics-list" {...scrolling.handlers}>
      {lines.map((line, index) => {
        const text = lineText(line, preferOriginal);
        if (text === '') return null;
        const isActive = index === active;
        return (
          <li key={index}>
            <button
              type="button"
              ref={isActive ? activeRef : undefined}
              className="lyrics-list__line"
              aria-current={isActive ? 'true' : undefined}
              onClick={() => choose(line)}
            >
              {text}
            </button>
          </li>
        );
      })}
    </ol>
  );
}
