/*
 * Opens the test database, then runs the statement on a separate libpq connection whose settings
 * all come from the environment, and expects it to succeed.
 */
#include "DbTestSupport.h"

#include <libpq-fe.h>

void TestDb::Exec(const String& sql) {
  db->Open();
  PGconn* c = PQconnectdb("");
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  PGresult* r = PQexec(c, sql.c_str());
  ExecStatusType s = PQresultStatus(r);
  EXPECT_TRUE(s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) << PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
}
