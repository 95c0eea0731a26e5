// Every statement the viewer runs against the store, in one place: the recorder owns Process and
// Paths, and these texts are all that the viewer assumes of them. Variable parts (julian days,
// decimal IDs, a CRC) are appended by the callers; text from outside is always bound.
#pragma once

namespace StoreSql {

// The recorded-user list, the one table the viewer creates and writes.
inline constexpr char CreateUserTable[] =
    "CREATE TABLE VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) UNIQUE);";
inline constexpr char SelectUserId[] = "SELECT ID FROM VXLogUser WHERE UserName=?;";
inline constexpr char InsertUser[] = "INSERT INTO VXLogUser(UserName) VALUES(?);";
inline constexpr char DeleteUser[] = "DELETE FROM VXLogUser WHERE ID=? AND UserName=?;";

// The julian days of a period's bounds: + start + JulianDaysMiddle + end + JulianDaysEnd.
inline constexpr char JulianDaysStart[] = "SELECT JULIANDAY('";
inline constexpr char JulianDaysMiddle[] = "'),JULIANDAY('";
inline constexpr char JulianDaysEnd[] = "');";

// A period's filter around the julian days S (start) and E (end), one piece a line:
// FilterStart S FilterCreatedBefore E (WindowFilterGroupTwo | RangeFilterGroupTwo) E
// FilterEndedAfter S FilterGroupThree S FilterEndedAfter E FilterEnd.
inline constexpr char FilterStart[] = " WHERE ( CreationTime>";
inline constexpr char FilterCreatedBefore[] = " AND CreationTime<";
inline constexpr char WindowFilterGroupTwo[] = ") OR ( Destruction<";
inline constexpr char RangeFilterGroupTwo[] = " AND Destruction NOTNULL ) OR ( Destruction<";
inline constexpr char FilterEndedAfter[] = " AND Destruction>";
inline constexpr char FilterGroupThree[] = " AND Destruction NOTNULL) OR ( CreationTime<";
inline constexpr char FilterEnd[] = " AND Destruction NOTNULL) ";
// The filter of a period whose bounds the engine could not read: valid SQL that selects nothing.
inline constexpr char NoRunsFilter[] = " WHERE 0 ";

// The runs of a window: + window filter + WindowRunsEnd.
inline constexpr char WindowRuns[] =
    "SELECT Process.ID,DATETIME(CreationTime),DATETIME(Destruction) FROM Process";
inline constexpr char WindowRunsEnd[] = " ORDER BY CreationTime;";

// The ended runs of one executable: EndedRunsWhere + EndedAndOfCrc + CRC as unsigned decimal +
// ";", or, for some rows only, with their condition and " AND " between the two.
inline constexpr char EndedRunsWhere[] =
    "SELECT DATETIME(Destruction),DATETIME(CreationTime) from Process WHERE ";
inline constexpr char EndedAndOfCrc[] = "Destruction NOTNULL AND CRC=";

// The user and CRC of one run: + ID + ";".
inline constexpr char UserAndCrcOfRun[] =
    "SELECT UserName,CRC FROM Process JOIN VXLogUser ON Process.UserID=VXLogUser.ID WHERE "
    "Process.ID= ";

// The executable of one run: + ID + ";".
inline constexpr char PathOfRun[] =
    "SELECT Paths.Directory,Paths.ID FROM Process JOIN Paths ON Process.PathID=Paths.ID WHERE "
    "Process.ID=";

// The executables of many runs at once: + IDs separated by commas + PathsOfRunsEnd.
inline constexpr char PathsOfRuns[] =
    "SELECT Paths.Directory,Paths.ID,Process.ID FROM Process JOIN Paths ON "
    "Process.PathID=Paths.ID WHERE Process.ID IN (";
inline constexpr char PathsOfRunsEnd[] = ");";

// The runs of a span with what the store knows of each, the first row of its user and of its
// path: SpanRuns + (SpanRunUser | SpanRunNoUser) + SpanRunPath + " WHERE " + the window filter's
// condition + SpanRunsEnd. A store without the user list, which only a viewer creates, has no
// users to name.
inline constexpr char SpanRuns[] =
    "SELECT Process.ID,DATETIME(CreationTime),DATETIME(Destruction),CRC,";
inline constexpr char SpanRunUser[] =
    "(SELECT UserName FROM VXLogUser WHERE VXLogUser.ID=Process.UserID)";
inline constexpr char SpanRunNoUser[] = "NULL";
inline constexpr char SpanRunPath[] =
    ",(SELECT Directory FROM Paths WHERE Paths.ID=Process.PathID) FROM Process";
inline constexpr char SpanRunsEnd[] = " ORDER BY CreationTime,Process.ID;";
inline constexpr char HasUserList[] =
    "SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)='vxloguser';";

// The users of many runs at once: + IDs separated by commas + UsersOfRunsEnd; a run whose user
// row is gone reads as NULL.
inline constexpr char UsersOfRuns[] =
    "SELECT Process.ID,(SELECT UserName FROM VXLogUser WHERE VXLogUser.ID=Process.UserID) FROM "
    "Process WHERE Process.ID IN (";
inline constexpr char UsersOfRunsEnd[] = ");";

// How many runs each period holds and their whole seconds within it, one part a period:
// PeriodCountStart + index + PeriodCountEndBefore + end + PeriodCountStartAfter + start +
// PeriodCountFrom + [rows + " AND "] + the range filter's condition, the parts joined by
// PeriodCountUnion and closed by PeriodCountsEnd. A run whose times the engine cannot read gives
// NULL, which the total leaves out.
inline constexpr char PeriodCountStart[] = "SELECT ";
inline constexpr char PeriodCountEndBefore[] =
    ",COUNT(*),TOTAL(MAX(0,MIN(CAST(STRFTIME('%s',DATETIME(Destruction)) AS INTEGER),"
    "CAST(STRFTIME('%s','";
inline constexpr char PeriodCountStartAfter[] =
    "') AS INTEGER))-MAX(CAST(STRFTIME('%s',DATETIME(CreationTime)) AS INTEGER),"
    "CAST(STRFTIME('%s','";
inline constexpr char PeriodCountFrom[] = "') AS INTEGER)))) FROM Process WHERE ";
inline constexpr char PeriodCountUnion[] = " UNION ALL ";
inline constexpr char PeriodCountsEnd[] = ";";

// Whether a period holds a run: + range filter + ";".
inline constexpr char AnyRunIn[] = "SELECT ID FROM Process";

// The runs a search finds: SpanRuns + " WHERE " + EndedRun, then CreatedAfterBound or
// CreatedBeforeBound when it starts from a time, the path condition (see PathCondition) when it
// has a text, EndReadable, then EarliestFirstLimit or LatestFirstLimit + the limit + ";". The
// time and the text are bound. EndReadable comes last, so that only the runs found read their
// end twice; a run whose end DATETIME cannot give has no end, as the window load reads it.
inline constexpr int SearchTimeParameter = 1;
inline constexpr int SearchTextParameter = 2;
inline constexpr char EndedRun[] = "Destruction NOTNULL";
inline constexpr char CreatedAfterBound[] = " AND CreationTime>JULIANDAY(?1)";
inline constexpr char CreatedBeforeBound[] = " AND CreationTime<JULIANDAY(?1)";
inline constexpr char CreatedAtOrAfterBound[] = " AND CreationTime>=JULIANDAY(?1)";
inline constexpr char CreatedAtOrBeforeBound[] = " AND CreationTime<=JULIANDAY(?1)";
// The runs after (or before) the run whose ID is bound to ?3, in creation order with ties by ID;
// the subqueries hold no outer column, so the engine reads that run's creation once.
inline constexpr int SearchRunParameter = 3;
inline constexpr char AfterRun[] =
    " AND (CreationTime>(SELECT CreationTime FROM Process WHERE ID=?3) OR "
    "(CreationTime=(SELECT CreationTime FROM Process WHERE ID=?3) AND Process.ID>?3))";
inline constexpr char BeforeRun[] =
    " AND (CreationTime<(SELECT CreationTime FROM Process WHERE ID=?3) OR "
    "(CreationTime=(SELECT CreationTime FROM Process WHERE ID=?3) AND Process.ID<?3))";
inline constexpr char EndReadable[] = " AND DATETIME(Destruction) NOTNULL";
// The runs whose path holds the text bound to ?2: PathsHolding, and OwnPathHolds where one path
// ID may name several Paths rows (PathIdIsKey gives 0).
inline constexpr char PathIdIsKey[] =
    "SELECT COUNT(*)=1 AND SUM(lower(name)='id')=1 FROM pragma_table_info('Paths') WHERE pk>0;";
inline constexpr char PathsHolding[] =
    " AND Process.PathID IN (SELECT ID FROM Paths WHERE "
    "instr(CAST(lower(Directory) AS BLOB),CAST(lower(?2) AS BLOB))>0 AND "
    "instr(CAST(Directory AS BLOB),x'00')=0)";
inline constexpr char OwnPathHolds[] =
    " AND (SELECT instr(CAST(lower(Directory) AS BLOB),CAST(lower(?2) AS BLOB))>0 AND "
    "instr(CAST(Directory AS BLOB),x'00')=0 FROM Paths WHERE Paths.ID=Process.PathID)";
// A search in steps: the rowid range, then for each step SearchStepRowids + the search's
// condition + RowidFrom + first + RowidTo + last + its order and limit, and at last the search's
// runs with RowidAmong + the rowids the steps found + ")" after its condition.
inline constexpr char RowidRange[] = "SELECT MIN(rowid),MAX(rowid) FROM Process;";
inline constexpr char SearchStepRowids[] = "SELECT Process.rowid FROM Process WHERE ";
inline constexpr char RowidFrom[] = " AND Process.rowid BETWEEN ";
inline constexpr char RowidTo[] = " AND ";
inline constexpr char RowidAmong[] = " AND Process.rowid IN (";
inline constexpr char EarliestFirstLimit[] = " ORDER BY CreationTime,Process.ID LIMIT ";
inline constexpr char LatestFirstLimit[] = " ORDER BY CreationTime DESC,Process.ID DESC LIMIT ";

// The store's own checks: the engine's quick look at its pages and indexes, or its full check.
inline constexpr char QuickCheck[] = "PRAGMA quick_check;";
inline constexpr char IntegrityCheck[] = "PRAGMA integrity_check;";
// The names of a table's columns, the table's name bound; no row when the table is missing.
inline constexpr char TableColumns[] = "SELECT name FROM pragma_table_info(?1);";

// The totals of a span by the path's text as the store holds it: TotalsOfSpan + the span's end in
// seconds since 1970 + TotalsOfSpanFrom + its start in the same + TotalsOfSpanRows + the window
// filter's condition (+ the path condition for a match) + TotalsOfSpanEnd. The bounds are pasted
// as whole numbers, which the engine folds once, where bound values would be converted again for
// every run. unixepoch() gives the whole seconds DATETIME shows, NULL where DATETIME gives none; a
// run counts when its end has them, its seconds count within the bounds when both times fall in
// the year 1400 or later (-17987443200 is 1400-01-01), and the earliest start and latest end are
// those of the runs whose times both do. The innermost select, limited, stays a co-routine, so
// that each row's times and path are computed once however often they are used.
inline constexpr char TotalsOfSpan[] = "SELECT d,COUNT(*),SUM(MAX(0,MIN(e,";
inline constexpr char TotalsOfSpanFrom[] = ")-MAX(s,";
inline constexpr char TotalsOfSpanRows[] =
    "))),DATETIME(MIN(s+0*e),'unixepoch'),DATETIME(MAX(e+0*s),'unixepoch') FROM ("
    "SELECT d,nullif(max(s0,-17987443201),-17987443201) AS s,"
    "nullif(max(e0,-17987443201),-17987443201) AS e FROM ("
    "SELECT (SELECT Directory FROM Paths WHERE Paths.ID=Process.PathID) AS d,"
    "unixepoch(CreationTime) AS s0,unixepoch(Destruction) AS e0 FROM Process WHERE ";
inline constexpr char TotalsOfSpanEnd[] = " LIMIT -1) WHERE e0 NOTNULL) GROUP BY d;";

}  // namespace StoreSql
