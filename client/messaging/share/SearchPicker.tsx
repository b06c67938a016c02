import { useState } from 'react';
import { sizeArtwork } from '../../api/display';
import { useTypedSearch } from '../../shared/requests/useTypedSearch';
import type { ChatRow } from '../records/chatRow';
import { useChatStore } from '../store/useChatStore';
import { searchCatalogue, type CatalogueResult, type SearchKind } from './shareRequests';
import { useShareSend } from './useShareSend';
import { trimText } from '../../shared/text/visibleText';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

export const SEARCH_DELAY_MS = 280;
export const MIN_SEARCH_LENGTH = 2;
const ROW_ART_SIZE = 92;
const SENT_ART_SIZE = 480;

interface PickerText {
  placeholder: string;
  hint: string;
  fallbackTitle: string;
}

const TEXTS: Record<SearchKind, PickerText> = {
  songs: { placeholder: 'Search songs…', hint: 'Search for a song to share', fallbackTitle: 'Song' },
  albums: { placeholder: 'Search albums…', hint: 'Search for an album to share', fallbackTitle: 'Album' },
  artists: { placeholder: 'Search artists…', hint: 'Search for an artist to share', fallbackTitle: 'Artist' },
};

export function SearchPicker({
  kind,
  chat,
  onDone,
}: {
  kind: SearchKind;
  chat: ChatRow;
  onDone: () => void;
}) {
  const texts = TEXTS[kind];
  const [typed, setTyped] = useState('');
  const { sendingId, send } = useShareSend(onDone);
  const search = useTypedSearch<CatalogueResult[]>(typed, {
    delayMs: SEARCH_DELAY_MS,
    minLength: MIN_SEARCH_LENGTH,
    queryOf: (text) => trimText(text),
    search: (query, signal) => searchCatalogue(query, kind, signal),
    failed: [],
  });
  const results = search.answer ?? [];
  const loading = search.loading;

  const choose = (result: CatalogueResult) =>
    send(result.id, () => {
      const title = result.name || texts.fallbackTitle;
      const artworkUrl = sizeArtwork(result.artworkUrl, SENT_ART_SIZE);
      const store = useChatStore.getState();
      if (kind === 'artists') return store.sendArtistShare(chat, { appleId: result.id, title, artworkUrl });
      const item = { appleId: result.id, title, artistName: result.artistName ?? '', artworkUrl };
      return kind === 'songs' ? store.sendTrackShare(chat, item) : store.sendAlbumShare(chat, item);
    });

  let body;
  if (loading) body = <p className="inbox-note">Searching…</p>;
  else if (results.length > 0) {
    body = (
      <ul className="share-results">
        {results.map((result) => {
          const art = sizeArtwork(result.artworkUrl, ROW_ART_SIZE);
          return (
            <li key={result.id}>
              <button
                type="button"
                className="share-row"
                disabled={sendingId === result.id}
                onClick={() => void choose(result)}
              >
                {art ? (
                  <img
                    className={`share-row__art${kind === 'artists' ? ' share-row__art--round' : ''}`}
                    src={art}
                    alt=""
                  />
                ) : (
                  <ArtworkPlaceholder
                    kind={kind === 'artists' ? 'person' : 'music'}
                    className={`share-row__art${kind === 'artists' ? ' share-row__art--round' : ''}`}
                  />
                )}
                <span className="share-row__text">
                  <span className="share-row__title">{result.name || texts.fallbackTitle}</span>
                  {kind !== 'artists' && result.artistName && (
                    <span className="share-row__subtitle">{result.artistName}</span>
                  )}
                </span>
                <span aria-hidden="true">➤</span>
              </button>
            </li>
          );
        })}
      </ul>
    );
  } else body = <p className="inbox-note">{texts.hint}</p>;

  return (
    <div className="share-picker">
      <input
        className="inbox-field"
        placeholder={texts.placeholder}
        aria-label={texts.placeholder}
        autoFocus
        value={typed}
        onChange={(event) => setTyped(event.target.value)}
      />
      {body}
    </div>
  );
}
