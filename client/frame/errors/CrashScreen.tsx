import { useState } from 'react';
import { HOME_PATH, LANDING_PATH, LOGIN_PATH } from '../../session/sessionPaths';
import { useSession } from '../../session/SessionProvider';
import { BrandMark } from '../../ui/BrandMark';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { CRASH_TEXTS } from './crashTexts';
import { crashReportRecord, crashReportText } from './reportRecord';
import { ReportSheet } from './ReportSheet';
import './CrashScreen.css';

/**
 * What the listener sees after a crash. The screens below the boundary are gone, so its links load
 * pages afresh instead of changing the route.
 */
export function CrashScreen({ error }: { error: unknown }) {
  usePageMetadata({ title: CRASH_TEXTS.pageTitle });
  const { status, user } = useSession();
  const signedIn = status === 'signedIn' && user !== null;
  const homePath = signedIn ? HOME_PATH : LANDING_PATH;
  // Each opening starts from a fresh report text.
  const [sheetOpening, setSheetOpening] = useState(0);
  const [sheetOpen, setSheetOpen] = useState(false);

  return (
    <div className="crash-screen">
      <header className="crash-screen__header">
        <a href={homePath} className="crash-screen__brand">
          <BrandMark to="" />
        </a>
      </header>
      <main className="crash-screen__main">
        <p className="crash-screen__kicker">{CRASH_TEXTS.kicker}</p>
        <h1 className="crash-screen__heading">{CRASH_TEXTS.heading}</h1>
        <p className="crash-screen__body">{CRASH_TEXTS.body}</p>
        <div className="crash-screen__actions">
          <button
            type="button"
            className="crash-screen__button crash-screen__button--primary"
            onClick={() => window.location.reload()}
          >
            {CRASH_TEXTS.refresh}
          </button>
          <button
            type="button"
            className="crash-screen__button"
            onClick={() => {
              setSheetOpening((count) => count + 1);
              setSheetOpen(true);
            }}
          >
            {CRASH_TEXTS.sendFeedback}
          </button>
          <button
            type="button"
            className="crash-screen__button"
            onClick={() => window.location.assign(homePath)}
          >
            {CRASH_TEXTS.goHome}
          </button>
        </div>
        <p className="crash-screen__hint">
          {signedIn ? CRASH_TEXTS.hintSignedIn : CRASH_TEXTS.hintSignedOut}
        </p>
      </main>
      {sheetOpen ? (
        <ReportSheet
          key={sheetOpening}
          title={CRASH_TEXTS.sheetTitle}
          subtitle={CRASH_TEXTS.sheetSubtitle}
          placeholder={CRASH_TEXTS.sheetPlaceholder}
          rows={6}
          initialText={crashReportText(window.location.href, error)}
          userId={signedIn && user ? user.id : null}
          disableWhenSignedOut
          signedOutNotice={
            <>
              {CRASH_TEXTS.signedOutNotice} <a href={LOGIN_PATH}>{CRASH_TEXTS.logIn}</a>
            </>
          }
          signedOutError={CRASH_TEXTS.signedOutError}
          fallbackError={CRASH_TEXTS.sendFailed}
          buildRecord={(userId, reason) => crashReportRecord(userId, reason, window.location.href, error)}
          onClose={() => setSheetOpen(false)}
        />
      ) : null}
    </div>
  );
}
