import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { paths } from '../../api/display';
import type { SearchReply, Suggestion } from '../records/discover';
import {
  artistResultSubtitle,
  catalogResultPath,
  hasAnyResult,
  isRoundSuggestion,
  playlistResultSubtitle,
  profileHandle,
  profileTitle,
  railPlayerTrack,
  suggestionLabel,
  suggestionTarget,
} from './discoverDisplay';
import { ItemRow } from './ItemRow';
import type { DiscoverSearchState } from './useDiscoverSearch';
import { trimText } from '../../shared/text/visibleText';
import { LoadFailure } from '../../ui/LoadFailure';

interface SearchPanelProps {
  state: DiscoverSearchState;
  onRetry(): void;
  onRetrySuggestions(): void;
  onSearchFor(query: string): void;
}

function Group({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section>
      <h2>{title}</h2>
      <ul className="catalog-rows">{children}</ul>
    </section>
  );
}

function Results({ reply }: { reply: SearchReply }) {
  const navigate = useNavigate();
  return (
    <>
      {reply.profiles.length > 0 ? (
        <Group title="Profiles">
          {reply.profiles.map((p, i) => (
            <ItemRow
              key={`${p.id ?? p.username}:${i}`}
              image={p.avatar_url}
              round
              title={profileTitle(p)}
              subtitle={profileHandle(p)}
              onOpen={() => p.username && navigate(paths.profile(p.username))}
            />
          ))}
        </Group>
      ) : null}
      {reply.artists.length > 0 ? (
        <Group title="Artists">
          {reply.artists.map((a) => (
            <ItemRow
              key={a.id}
              image={a.image_url}
              round
              title={a.name ?? ''}
              subtitle={artistResultSubtitle(a)}
              onOpen={() => navigate(catalogResultPath.artist(a))}
            />
          ))}
        </Group>
      ) : null}
      {reply.velkoTracks.length > 0 ? (
        <Group title="Velko Songs">
          {reply.velkoTracks.map((t) => (
            <ItemRow
              key={t.id}
              image={t.artwork_url}
              title={t.name ?? ''}
              subtitle={t.artistLine || 'Velko'}
              onOpen={() => navigate(paths.velkoTrack(t.id))}
              queueTrack={railPlayerTrack(t)}
            />
          ))}
        </Group>
      ) : null}
      {reply.tracks.length > 0 ? (
        <Group title="Songs">
          {reply.tracks.map((t) => (
            <ItemRow
              key={t.id}
              image={t.image_url}
              title={t.name ?? ''}
              subtitle={t.artistName ?? 'Song'}
              onOpen={() => navigate(catalogResultPath.track(t))}
            />
          ))}
        </Group>
      ) : null}
      {reply.albums.length > 0 ? (
        <Group title="Albums">
          {reply.albums.map((a) => (
            <ItemRow
              key={a.id}
              image={a.image_url}
              title={a.name ?? ''}
              subtitle={a.artistName ?? 'Album'}
              onOpen={() => navigate(catalogResultPath.album(a))}
            />
          ))}
        </Group>
      ) : null}
      {reply.playlists.length > 0 ? (
        <Group title="Playlists">
          {reply.playlists.map((p) => (
            <ItemRow
              key={p.id}
              image={p.image_url}
              title={p.name ?? ''}
              subtitle={playlistResultSubtitle(p)}
              onOpen={() => navigate(paths.playlist(p.id))}
            />
          ))}
        </Group>
      ) : null}
    </>
  );
}

function Suggestions({
  suggestions,
  onSearchFor,
}: {
  suggestions: Suggestion[];
  onSearchFor(query: string): void;
}) {
  const navigate = useNavigate();
  const open = (s: Suggestion) => {
    const target = suggestionTarget(s);
    if ('path' in target) navigate(target.path);
    else onSearchFor(target.search);
  };
  return (
    <ul className="catalog-rows">
      {suggestions.map((s) => {
        const label = suggestionLabel(s.type);
        return (
          <ItemRow
            key={`${s.type}:${s.id}`}
            image={s.image_url}
            round={isRoundSuggestion(s.type)}
            eyebrow={label}
            title={s.title}
            subtitle={s.subtitle ?? label}
            onOpen={() => open(s)}
          />
        );
      })}
    </ul>
  );
}

/** What search mode shows in place of the rails, first match wins. */
export function SearchPanel({ state, onRetry, onRetrySuggestions, onSearchFor }: SearchPanelProps) {
  if (state.searching) return <p className="catalog-status">Searching…</p>;
  if (state.searchError)
    return <LoadFailure text={state.searchError} textClassName="catalog-error" onRetry={onRetry} />;
  if (state.reply) {
    if (hasAnyResult(state.reply)) return <Results reply={state.reply} />;
    return <p className="catalog-status">No results for “{state.reply.query}”.</p>;
  }
  const q = trimText(state.text);
  if (q.length === 0)
    return <p className="catalog-status">Search for artists, songs, playlists, and profiles.</p>;
  if (q.length === 1) return <p className="catalog-status">Keep typing to see suggestions.</p>;
  if (state.suggestionsLoading) return <p className="catalog-status">Finding suggestions…</p>;
  if (state.suggestionsError) {
    return (
      <LoadFailure text={state.suggestionsError} textClassName="catalog-error" onRetry={onRetrySuggestions} />
    );
  }
  if (state.suggestions.length === 0)
    return <p className="catalog-status">No suggestions. Hit enter to search.</p>;
  return <Suggestions suggestions={state.suggestions} onSearchFor={onSearchFor} />;
}
