import { useCallback, useRef, useState } from 'react';
import { Link } from 'react-router';
import { useDismissOnOutsidePress } from './useDismissOnOutsidePress';
import { accountInitial, accountName } from './accountIdentity';
import './AccountMenu.css';

/** What the menu reads of the signed-in listener. */
export interface AccountMenuUser {
  email?: string | null;
  username?: string | null;
  avatarUrl?: string | null;
}

export interface AccountMenuProps {
  /** The signed-in listener, or null. */
  user: AccountMenuUser | null;
  /** Signs out; the menu closes when it settles, whatever the outcome. */
  onLogout: () => Promise<unknown>;
  avatarUrl?: string | null;
  displayName?: string | null;
  username?: string | null;
  placement?: 'down' | 'up';
  size?: 'default' | 'inline';
}

/** The avatar button with its menu of Profile, Settings and Log out. */
export function AccountMenu({
  user,
  onLogout,
  avatarUrl,
  displayName,
  username,
  placement = 'down',
  size = 'default',
}: AccountMenuProps) {
  const [open, setOpen] = useState(false);
  const [loggingOut, setLoggingOut] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);

  const close = useCallback(() => setOpen(false), []);
  useDismissOnOutsidePress(open, rootRef, close);

  const picture = avatarUrl || user?.avatarUrl || null;
  const identity = { displayName, username: username ?? user?.username, email: user?.email };
  const email = user?.email || null;

  const logOut = async () => {
    setLoggingOut(true);
    try {
      await onLogout();
    } catch {
      // The session has signed out locally; the menu has nothing to add.
    } finally {
      setLoggingOut(false);
      setOpen(false);
    }
  };

  return (
    <div ref={rootRef} className={`ui-account ui-account--${size}`}>
      <button
        type="button"
        className="ui-account__button"
        aria-label="Account menu"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
      >
        {picture ? (
          <img className="ui-account__avatar" src={picture} alt="" />
        ) : (
          <span className="ui-account__initial" aria-hidden="true">
            {accountInitial(identity)}
          </span>
        )}
      </button>
      {open ? (
        <div className={`ui-account__menu ui-account__menu--${placement}`} role="menu" aria-label="Account">
          <div className="ui-account__who">
            <p className="ui-account__name">{accountName(identity)}</p>
            {email ? <p className="ui-account__email">{email}</p> : null}
          </div>
          <Link role="menuitem" className="ui-account__item" to="/me" onClick={() => setOpen(false)}>
            Profile
          </Link>
          <Link role="menuitem" className="ui-account__item" to="/settings" onClick={() => setOpen(false)}>
            Settings
          </Link>
          <button
            type="button"
            role="menuitem"
            className="ui-account__item ui-account__item--danger"
            disabled={loggingOut}
            onClick={() => void logOut()}
          >
            {loggingOut ? 'Logging out…' : 'Log out'}
          </button>
        </div>
      ) : null}
    </div>
  );
}
