import { Compass, House, Library, MessageCircle, User, type LucideIcon } from 'lucide-react';
import type { NavLinkId } from './navLinks';

export const NAV_ICONS: Record<NavLinkId, LucideIcon> = {
  home: House,
  discover: Compass,
  library: Library,
  messages: MessageCircle,
  profile: User,
};
