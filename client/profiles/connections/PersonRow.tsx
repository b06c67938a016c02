import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { paths, sizeArtwork } from '../../api/display';
import { initialOf, personName, type Person } from '../records/person';
import './PersonRow.css';

const AVATAR_SIZE = 96;

/** A person as a link to their profile: avatar or initial, shown name and "@username". */
export function PersonRow({ person, children }: { person: Person; children?: ReactNode }) {
  const avatar = sizeArtwork(person.avatar_url, AVATAR_SIZE);
  return (
    <li className="person-row">
      <Link className="person-row-link" to={paths.profile(person.username)}>
        {avatar ? (
          <img className="person-avatar" src={avatar} alt="" />
        ) : (
          <span className="person-avatar person-initial" aria-hidden="true">
            {initialOf(person.username)}
          </span>
        )}
        <span className="person-names">
          <span className="person-name">{personName(person)}</span>
          <span className="person-handle">@{person.username}</span>
        </span>
      </Link>
      {children}
    </li>
  );
}
