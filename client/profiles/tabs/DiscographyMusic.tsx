import { Link } from 'react-router';
import { sizeArtwork } from '../../api/display';
import { orderedReleases, releaseLine, releaseLink } from '../records/profileMusic';
import { fetchDiscography } from '../service/profileListRequests';
import { useProfileMusic } from './useProfileMusic';
import './MusicTab.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const LOAD_DISCOGRAPHY_FAILED = 'Couldnt load discography';
const ARTWORK_SIZE = 120;

/** An artist's, producer's or DJ's releases, the latest one first and once. */
export function DiscographyMusic({ username }: { username: string | null }) {
  const discography = useProfileMusic(
    JSON.stringify(['discography', username]),
    (signal) => fetchDiscography(username, signal),
    LOAD_DISCOGRAPHY_FAILED,
  );
  if (discography.loading)
    return (
      <LoadingShapes
        text="Loading discography…"
        layout="rows"
        count={4}
        className="music-tab__rows-loading"
      />
    );
  if (discography.error || !discography.value)
    return (
      <LoadFailure
        text={discography.error ?? LOAD_DISCOGRAPHY_FAILED}
        textClassName="profile-error"
        onRetry={() => void discography.reload()}
      />
    );
  const releases = orderedReleases(discography.value);
  if (releases.length === 0) return <p className="profile-status">No releases yet.</p>;
  return (
    <section className="music-section">
      <h2>Discography</h2>
      <ul className="release-rows">
        {releases.map((release) => {
          const image = sizeArtwork(release.image_url, ARTWORK_SIZE);
          return (
            <li key={release.id}>
              <Link className="release-row" to={releaseLink(release)}>
                {image ? (
                  <img src={image} alt="" />
                ) : (
                  <ArtworkPlaceholder className="music-tile-fallback" glyph="♪" />
                )}
                <span className="release-text">
                  <span className="music-tile-title">{release.title}</span>
                  <span className="music-tile-line">{releaseLine(release)}</span>
                </span>
              </Link>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
