// What the database manager asks of the application at start-up: map the live tables and
// let every plug-in create its tables. The default implementation does both (reads the
// schema through the manager; runs each loaded plug-in's updateDBOnLaunching in load order).
#pragma once

class DataBaseManager;
class DatabaseTablesSingleton;
class TFDatabase;

class DataBaseManagerDelegate {
 public:
  virtual ~DataBaseManagerDelegate();

  // Enters every table of the open database (but "sqlite_sequence") that has a column.
  virtual void prepareTableMappingWithDTS(DataBaseManager& manager, DatabaseTablesSingleton& dts);
  // Runs every loaded plug-in's table creation on the start-up connection.
  virtual void didConnectToDB(DataBaseManager& manager, TFDatabase& db);
};
