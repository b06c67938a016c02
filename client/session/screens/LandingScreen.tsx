import { Link } from 'react-router';
import hero from '../../pictures/landing-hero.jpeg?responsive';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { BrandMark } from '../../ui/BrandMark';
import { ResponsiveImage } from '../../ui/ResponsiveImage';
import { HOME_PATH, LANDING_PATH, LOGIN_PATH, SIGNUP_PATH } from '../sessionPaths';
import { useSession } from '../SessionProvider';
import { TITLES } from './onboardingTexts';
import './onboarding.css';
import './LandingScreen.css';

export const HERO_PICTURE = hero;

/** The first screen of a visitor: one picture, one sentence and the ways in. Never redirects. */
export function LandingScreen() {
  usePageMetadata({ title: TITLES.landing });
  const signedIn = useSession().status === 'signedIn';

  return (
    <div className="landing">
      <ResponsiveImage picture={HERO_PICTURE} className="landing__picture" alt="" priority />
      <div className="landing__shade" aria-hidden="true" />
      <header className="landing__header">
        <BrandMark to={LANDING_PATH} light />
        <nav className="landing__nav">
          {signedIn ? (
            <Link className="onb-button" to={HOME_PATH}>
              Open app
            </Link>
          ) : (
            <>
              <Link className="onb-button onb-button--secondary" to={LOGIN_PATH}>
                Log in
              </Link>
              <Link className="onb-button" to={SIGNUP_PATH}>
                Get started
              </Link>
            </>
          )}
        </nav>
      </header>
      <section className="landing__cta">
        <h1 className="landing__heading">Discover Underground Music</h1>
        <p className="landing__text">Find the artists people will talk about later.</p>
        <div className="landing__row">
          {signedIn ? (
            <Link className="onb-button" to={HOME_PATH}>
              Open App
            </Link>
          ) : (
            <>
              <Link className="onb-button" to={SIGNUP_PATH}>
                Get Started
              </Link>
              <Link className="landing__text-link" to={LOGIN_PATH}>
                I already have an account
              </Link>
            </>
          )}
        </div>
      </section>
    </div>
  );
}
