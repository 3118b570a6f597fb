# Run at install time (cmake/ZarnPackaging.cmake): the account server's systemd unit and settings,
# which name installed paths, known only now. Under the prefix /usr the settings go to /etc, as
# the system's own do; under any other, to <prefix>/etc. Settings already in place are kept: they
# are the deployment's own.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(ZARN_ACCOUNTS_CONFIG_FOLDER /etc/zarnplus-accounts)
else()
    set(ZARN_ACCOUNTS_CONFIG_FOLDER ${CMAKE_INSTALL_PREFIX}/etc/zarnplus-accounts)
endif()
set(ZARN_ACCOUNTS_PROGRAM ${CMAKE_INSTALL_PREFIX}/bin/zarnplus-accounts)
configure_file(${zarn_accounts_data}/zarnplus-accounts.service.in
               ${zarn_accounts_staging}/zarnplus-accounts.service @ONLY)
# file(INSTALL) puts DESTDIR (the packager's staging folder) before its destination by itself;
# only the test of what is already in place needs it said.
file(INSTALL ${zarn_accounts_staging}/zarnplus-accounts.service DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
if(NOT EXISTS "$ENV{DESTDIR}${ZARN_ACCOUNTS_CONFIG_FOLDER}/accounts.conf")
    file(INSTALL ${zarn_accounts_data}/accounts.conf DESTINATION "${ZARN_ACCOUNTS_CONFIG_FOLDER}")
endif()
