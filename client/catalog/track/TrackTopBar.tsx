import { useRef, useState } from 'react';
import { Info } from 'lucide-react';
import { useNavigate } from 'react-router';
import type { TrackDetail } from '../records/trackDetail';
import { lastUpdated, sourceLabel } from './trackDisplay';
import { infoMenuAnchor, TrackInfoMenu, type InfoMenuAnchor } from './TrackInfoMenu';

/** Back, and the info button with its menu (the track's source and when it last changed). */
export function TrackTopBar({ detail }: { detail: TrackDetail }) {
  const navigate = useNavigate();
  const infoButton = useRef<HTMLButtonElement>(null);
  const [menuAnchor, setMenuAnchor] = useState<InfoMenuAnchor | null>(null);

  const toggleMenu = () => {
    if (menuAnchor) return setMenuAnchor(null);
    const box = infoButton.current?.getBoundingClientRect();
    if (box) setMenuAnchor(infoMenuAnchor(box));
  };

  return (
    <>
      <div className="catalog-topbar">
        <button type="button" onClick={() => navigate(-1)}>
          Back
        </button>
        <button
          ref={infoButton}
          type="button"
          aria-label="Track info"
          aria-expanded={menuAnchor !== null}
          onClick={toggleMenu}
        >
          <Info size={20} aria-hidden="true" />
        </button>
      </div>
      {menuAnchor ? (
        <TrackInfoMenu
          anchor={menuAnchor}
          source={sourceLabel(detail)}
          updated={lastUpdated(detail)}
          onClose={() => setMenuAnchor(null)}
          toggle={infoButton}
        />
      ) : null}
    </>
  );
}
