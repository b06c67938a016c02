import { useRef, useState } from 'react';
import { Link } from 'react-router';
import { endpointMethod, endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { settings } from '../../api/settings';
import { forgotPasswordPath } from '../../session/sessionPaths';
import { useSession } from '../../session/SessionProvider';
import { ReportSheet } from '../errors/ReportSheet';
import { settingsReportRecord, type ReportKind } from '../errors/reportRecord';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { deleteAccount } from './deleteAccount';
import {
  CrossfadeRow,
  DefaultVolumeRow,
  HourCycleRow,
  MessageNotificationsRow,
  PreferenceToggleRow,
  RepeatRow,
} from './PreferenceRows';
import { ActionRow, ExternalRow, SettingsRow, SettingsSection } from './SettingsRow';
import { REPORT_FAILED, REPORT_FORMS, SETTINGS_TITLE } from './settingsTexts';
import './SettingsPage.css';

function requestAccountDeletion(): Promise<unknown> {
  return apiRequest(endpoints.meDelete, { method: endpointMethod('meDelete') });
}

/** Account actions, feedback forms, interface and playback preferences, legal links. */
export function SettingsPage() {
  usePageMetadata({ title: SETTINGS_TITLE });
  const { user, logout } = useSession();
  const resetLayout = usePreferences((state) => state.resetLayout);
  const [loggingOut, setLoggingOut] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const deletionRunning = useRef(false);
  const [openForm, setOpenForm] = useState<ReportKind | null>(null);
  const [formOpening, setFormOpening] = useState(0);

  const logOut = async () => {
    setLoggingOut(true);
    try {
      await logout();
    } catch {
      // The session has signed out locally; it owns what follows.
    } finally {
      setLoggingOut(false);
    }
  };

  const removeAccount = async () => {
    if (deletionRunning.current) return;
    deletionRunning.current = true;
    try {
      await deleteAccount({
        confirm: (question) => window.confirm(question),
        alert: (message) => window.alert(message),
        requestDeletion: requestAccountDeletion,
        logout,
        setDeleting,
      });
    } finally {
      deletionRunning.current = false;
    }
  };

  const openReport = (kind: ReportKind) => {
    setFormOpening((count) => count + 1);
    setOpenForm(kind);
  };

  return (
    <div className="settings-page">
      <h1 className="settings-page__heading">Settings</h1>

      <SettingsSection title="Account">
        <SettingsRow title="Email">
          <span className="settings-page__email">{user?.email || '—'}</span>
          <span className="settings-page__tag">Verified</span>
        </SettingsRow>
        <ActionRow
          title="Log out"
          busyLabel="Logging out…"
          busy={loggingOut}
          danger
          onClick={() => void logOut()}
        />
        <ActionRow
          title="Delete account"
          busyLabel="Deleting…"
          busy={deleting}
          danger
          onClick={() => void removeAccount()}
        />
        <Link className="settings-row settings-row--action" to={forgotPasswordPath(user?.email)}>
          <span className="settings-row__text">
            <span className="settings-row__title">Change Password</span>
          </span>
        </Link>
      </SettingsSection>

      <SettingsSection title="Support">
        <ActionRow
          title="Send feedback"
          hint="Ideas, compliments, whatever"
          onClick={() => openReport('feedback')}
        />
        <ActionRow
          title="Report an issue"
          hint="Something broken? Tell us"
          onClick={() => openReport('issue')}
        />
      </SettingsSection>

      <SettingsSection title="UI">
        <PreferenceToggleRow field="showClock" title="Show clock" hint="Top right, next to your profile" />
        <HourCycleRow title="Time format" hint="Uses your local timezone" />
        <PreferenceToggleRow field="layoutLocked" title="Lock layout" hint="Disable dragging panel borders" />
        <ActionRow title="Reset layout" hint="Restore default panel sizes" onClick={resetLayout} />
      </SettingsSection>

      <SettingsSection title="Notifications">
        <MessageNotificationsRow
          title="Message notifications"
          hint="A desktop notice of new messages you are not looking at"
        />
      </SettingsSection>

      <SettingsSection title="Playback">
        <DefaultVolumeRow title="Default Volume" hint="The player's default volume" />
        <PreferenceToggleRow field="shuffle" title="Shuffle Music" hint="Play songs in random order" />
        <RepeatRow title="Repeat Music" hint="Repeat the current song or playlist" />
        <CrossfadeRow title="Crossfade" hint="Off plays albums without a gap between tracks" />
        <PreferenceToggleRow
          field="preloadTracks"
          title="Preload Tracks"
          hint="Preload upcoming songs for faster playback. Disabling may improve battery life and data usage."
        />
      </SettingsSection>

      <SettingsSection title="Legal">
        <ExternalRow title="Terms of Service" href={settings.termsUrl} />
        <ExternalRow title="Privacy Policy" href={settings.privacyUrl} />
      </SettingsSection>

      <p className="settings-page__footer">{settings.footerLine}</p>

      {openForm ? (
        <ReportSheet
          key={formOpening}
          title={REPORT_FORMS[openForm].title}
          placeholder={REPORT_FORMS[openForm].placeholder}
          rows={5}
          initialText=""
          userId={user?.id ?? null}
          disableWhenSignedOut={false}
          fallbackError={REPORT_FAILED}
          buildRecord={(userId, reason) => settingsReportRecord(userId, reason, openForm)}
          onClose={() => setOpenForm(null)}
        />
      ) : null}
    </div>
  );
}
