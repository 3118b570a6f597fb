-- The account server's schema, applied at every start: each statement leaves an existing database
-- as it is. The server runs it in one transaction under an advisory lock, so two servers starting
-- on one database do not race.

CREATE EXTENSION IF NOT EXISTS pgcrypto;

-- The role that every REST request runs as, under row-level security.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'authenticated') THEN
        CREATE ROLE authenticated NOLOGIN NOINHERIT;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS auth;

CREATE TABLE IF NOT EXISTS auth.users (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    -- Stored as the server folds it (composed, in lower case by Unicode's rules); the database's
    -- own lower() depends on its locale and is not asked.
    email text NOT NULL UNIQUE,
    -- pgcrypto's crypt() with a Blowfish salt; null for users of an outside provider.
    encrypted_password text,
    email_confirmed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now()
);

-- Refresh tokens are kept as SHA-256 digests: the database never holds one that could be replayed.
CREATE TABLE IF NOT EXISTS auth.refresh_tokens (
    token_hash text PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    revoked boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS refresh_tokens_user_id ON auth.refresh_tokens (user_id);
-- The session a token belongs to, carried from each token to the next: a sign-out ends that one
-- alone. Null for tokens issued before sessions had an id.
ALTER TABLE auth.refresh_tokens ADD COLUMN IF NOT EXISTS session_id uuid;
CREATE INDEX IF NOT EXISTS refresh_tokens_session_id ON auth.refresh_tokens (session_id);
-- When a token was exchanged for the next one; null for a token revoked by a sign-out. A token
-- exchanged a moment ago may be presented again (its answer was lost on the way to the client).
ALTER TABLE auth.refresh_tokens ADD COLUMN IF NOT EXISTS rotated_at timestamptz;
-- When a token was revoked, by an exchange or by the end of its session: revoked tokens are
-- forgotten a while after.
ALTER TABLE auth.refresh_tokens ADD COLUMN IF NOT EXISTS revoked_at timestamptz;
-- Idle sessions are found by the age of their live token.
CREATE INDEX IF NOT EXISTS refresh_tokens_created_at ON auth.refresh_tokens (created_at) WHERE NOT revoked;
-- Addresses were once checked against the database's lower(), which folds only ASCII in the C locale.
ALTER TABLE auth.users DROP CONSTRAINT IF EXISTS users_email_check;

-- The user a REST request acts for, set by the server for the request's transaction only.
CREATE OR REPLACE FUNCTION auth.uid() RETURNS uuid
    LANGUAGE sql STABLE
    AS $$ SELECT nullif(current_setting('request.jwt.claim.sub', true), '')::uuid $$;

CREATE TABLE IF NOT EXISTS public.profiles (
    id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
    email text,
    display_name text
);

CREATE TABLE IF NOT EXISTS public.devices (
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    device_id text NOT NULL,
    name text,
    app_version text,
    last_seen timestamptz,
    PRIMARY KEY (user_id, device_id)
);

CREATE TABLE IF NOT EXISTS public.user_settings (
    user_id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
    notes text,
    shortcuts_favorites jsonb CHECK (shortcuts_favorites IS NULL OR jsonb_typeof(shortcuts_favorites) = 'array'),
    music_source text,
    home_order jsonb CHECK (home_order IS NULL OR jsonb_typeof(home_order) = 'array'),
    home_hidden jsonb CHECK (home_hidden IS NULL OR jsonb_typeof(home_hidden) = 'array'),
    updated_at timestamptz NOT NULL DEFAULT date_trunc('milliseconds', clock_timestamp())
);

-- Every text a client can write has a bound, so that no client fills the database. Added without
-- checking the rows already there (NOT VALID): an older row past a bound stays readable, and must
-- fit once written again.
DO $$
DECLARE
    bound record;
BEGIN
    FOR bound IN SELECT * FROM (VALUES
        ('auth.users', 'users_email_length', 'char_length(email) <= 254'),
        ('auth.users', 'users_encrypted_password_length', 'char_length(encrypted_password) <= 255'),
        ('public.profiles', 'profiles_email_length', 'char_length(email) <= 254'),
        ('public.profiles', 'profiles_display_name_length', 'char_length(display_name) <= 200'),
        ('public.devices', 'devices_device_id_length', 'char_length(device_id) <= 200'),
        ('public.devices', 'devices_name_length', 'char_length(name) <= 200'),
        ('public.devices', 'devices_app_version_length', 'char_length(app_version) <= 64'),
        ('public.user_settings', 'user_settings_notes_length', 'octet_length(notes) <= 1048576'),
        ('public.user_settings', 'user_settings_music_source_length', 'char_length(music_source) <= 200'),
        ('public.user_settings', 'user_settings_shortcuts_favorites_length', 'octet_length(shortcuts_favorites::text) <= 65536'),
        ('public.user_settings', 'user_settings_home_order_length', 'octet_length(home_order::text) <= 65536'),
        ('public.user_settings', 'user_settings_home_hidden_length', 'octet_length(home_hidden::text) <= 65536')
    ) AS b (tab, name, expression)
    LOOP
        IF NOT EXISTS (SELECT FROM pg_constraint
                       WHERE conname = bound.name AND conrelid = bound.tab::regclass) THEN
            EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (%s) NOT VALID',
                           bound.tab, bound.name, bound.expression);
        END IF;
    END LOOP;
END
$$;

-- Whatever a client sends, the server's clock stamps every write, to the millisecond its clients read.
CREATE OR REPLACE FUNCTION public.stamp_updated_at() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    NEW.updated_at := date_trunc('milliseconds', clock_timestamp());
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS user_settings_updated_at ON public.user_settings;
CREATE TRIGGER user_settings_updated_at BEFORE INSERT OR UPDATE ON public.user_settings
    FOR EACH ROW EXECUTE FUNCTION public.stamp_updated_at();

-- Every new user gets a profile row with their e-mail address.
CREATE OR REPLACE FUNCTION auth.create_profile() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    INSERT INTO public.profiles (id, email) VALUES (NEW.id, NEW.email) ON CONFLICT (id) DO NOTHING;
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS users_create_profile ON auth.users;
CREATE TRIGGER users_create_profile AFTER INSERT ON auth.users
    FOR EACH ROW EXECUTE FUNCTION auth.create_profile();

-- Each user reaches only their own rows.
GRANT USAGE ON SCHEMA auth TO authenticated;
GRANT EXECUTE ON FUNCTION auth.uid() TO authenticated;
GRANT USAGE ON SCHEMA public TO authenticated;
GRANT SELECT, INSERT, UPDATE ON public.profiles, public.devices, public.user_settings TO authenticated;

ALTER TABLE public.profiles ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.devices ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.user_settings ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS own_profile ON public.profiles;
CREATE POLICY own_profile ON public.profiles TO authenticated
    USING (id = auth.uid()) WITH CHECK (id = auth.uid());
DROP POLICY IF EXISTS own_devices ON public.devices;
CREATE POLICY own_devices ON public.devices TO authenticated
    USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
DROP POLICY IF EXISTS own_settings ON public.user_settings;
CREATE POLICY own_settings ON public.user_settings TO authenticated
    USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());

-- The server's own role switches to "authenticated" for each REST request.
DO $$
BEGIN
    EXECUTE format('GRANT authenticated TO %I', current_user);
EXCEPTION WHEN insufficient_privilege THEN
    RAISE NOTICE 'cannot grant authenticated to %: REST requests will fail', current_user;
END
$$;
