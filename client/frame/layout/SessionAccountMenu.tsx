import { useSession } from '../../session/SessionProvider';
import { AccountMenu, type AccountMenuProps } from '../../ui/AccountMenu';

type Props = Omit<AccountMenuProps, 'user' | 'onLogout'>;

/** The account menu bound to the session: its listener and its log-out. */
export function SessionAccountMenu(props: Props) {
  const { user, logout } = useSession();
  return <AccountMenu user={user} onLogout={logout} {...props} />;
}
